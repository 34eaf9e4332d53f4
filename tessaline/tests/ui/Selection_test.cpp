// The selection on a loaded main window with a scene built through the engine: the menus and
// toolbar of each command mode, the offset buffer and the group part, the paste step, the pick
// along a ray, the selection a click makes, the wall-opening fit, and placement drags by mouse
// events on the plan pane, moves on the perspective pane, and the base marks of the panes.
#include "MainWindowFixture.h"

#include "materials/MaterialsState.h"
#include "parts/CommandForm_partids.h"
#include "parts/CurrentSelection.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_pick.h"
#include "view/QW_SELECT.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <string>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;
using QW_UTIL::Vector3D;

namespace {

struct Box {
    int32_t part = -1, model = -1, shape = -1;
};

// A part under parent holding one box of the given size at pos in the part's frame.
Box AddBox(int32_t parent, KxVec3 pos, KxVec3 size, const char* name = "box") {
    Box b;
    b.part = Kxi_CreateChildParts(parent);
    b.model = Kxi_CreateModel();
    Kxi_AddModel(b.part, b.model);
    b.shape = Kxi_CreateShape(b.model, 2);
    const KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(b.model, b.shape, &pos, &rot, &size);
    Kxi_FixShape(b.model, b.shape);
    Kxi_SetPartsName(b.part, name);
    return b;
}

void SetOpacity(const Box& b, float opacity) {
    const int32_t color = Kxi_CreateColor();
    KxColorInfo info{};
    info.opacity = opacity;
    Kxi_SetColor(color, &info, "c");
    Kxi_SetShapeColor(b.model, b.shape, color);
}

void PlacePart(int32_t part, KxVec3 pos, KxVec3 rot = {0, 0, 0}) {
    const KxVec3 one{1, 1, 1};
    Kxi_SetPartsOffset(part, &pos, &rot, &one);
}

Vector3D PartPosition(int32_t part) {
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(part, &p, &r, &s);
    return QW_UTIL::FromKx(p);
}
Vector3D PartRotation(int32_t part) {
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(part, &p, &r, &s);
    return QW_UTIL::FromKx(r);
}

std::string PartName(int32_t part) {
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetPartsName(part, name);
    return name;
}

void ExpectNear(const Vector3D& a, const Vector3D& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// ---- Command mode -------------------------------------------------------------------------

// The picks pass over the plan's floor and ceiling only for the navigation entries that place
// parts on them; the entry is the one last run, as the navigation info holds it: the navigation
// key, which putting the palette back forgets, does not decide.
TEST(PickNavigation, OnlyTheFloorAndCeilingEntriesCountAsFloorOrCeiling) {
    const struct {
        const char* key;
        const char* navigationKey;
        bool floorOrCeiling;
    } cases[] = {{"PRTS_CEIL", "PRTS_CEIL", true}, {"PRTS_FLOR", "PRTS_FLOR", true},
                 {"PRTS_WALL", "PRTS_WALL", false}, {"prts_ceil", "prts_ceil", false},
                 {"INMT_FLOR", "INMT_FLOR", false}, {"", "", false},
                 {"PRTS_FLOR", "", true},          {"PRTS_WALL", "PRTS_FLOR", false}};
    for (const auto& c : cases) {
        NaviInfo().SetCurrentNavi(QString::fromLatin1(c.key));
        Materials().CurrentNaviKey = QString::fromLatin1(c.navigationKey);
        EXPECT_EQ(MainWindow::IsFloorOrCeilingNavi(), c.floorOrCeiling)
            << c.key << " / " << c.navigationKey;
    }
    NaviInfo().SetCurrentNavi(QString());
    Materials().CurrentNaviKey.clear();
}

TEST_F(LoadedMainWindow, EachCommandModeSetsItsMenusAndTheToolbarFollows) {
    enum : int8_t { Off = 0, On = 1, Checked = 2, Unchecked = 3 };
    struct Item {
        const char* name;
        int16_t index;
        int8_t want;
    };
    struct Case {
        CommandMode mode;
        std::vector<Item> items;
        // Main toolbar: select (0), delete (6), measure (44); 0 up, 1 pressed, 2 greyed.
        int16_t select, del, measure;
    };
    const Case cases[] = {
        {CommandMode::Idle,
         {{"FileMenu", -1, On}, {"DeselectMenu", -1, Off}, {"ModelCreateMenu", -1, On},
          {"OpenWindowMode", -1, On}, {"EditModeMenu", -1, Unchecked}, {"CutMenu", -1, Off}},
         0, 2, 0},
        {CommandMode::Select,
         {{"EditModeMenu", -1, Checked}, {"SensorMenu", -1, On}, {"CutMenu", -1, Off},
          {"DeleteMenu", -1, Off}},
         1, 2, 0},
        {CommandMode::PartSelected,
         {{"CutMenu", -1, On}, {"DeleteMenu", -1, On}, {"MoveDownMenu", -1, On},
          {"EditAttributeSubMenu", 1, Off}, {"CopyMenu", 1, On}, {"EditModeMenu", -1, Checked}},
         1, 0, 0},
        {CommandMode::PartSheet,
         {{"EditMenu", -1, Off}, {"FileMenu", -1, Off}, {"BothViewChange", 1, Off},
          {"DispModeMenu", 5, Off}, {"EditModeMenu", -1, Checked}, {"MeasureMenu", -1, Off}},
         2, 2, 2},
        {CommandMode::ShapeSelected,
         {{"EditAttributeSubMenu", 1, On}, {"MoveDownMenu", -1, Off}, {"CutMenu", -1, On},
          {"AlignModelMenu", -1, On}},
         1, 0, 0},
        {CommandMode::LightDialog,
         {{"FileMenu", -1, Off}, {"DispModeMenu", 5, Off}, {"ToolMenu", -1, Off}}, 2, 2, 2},
        {CommandMode::MaterialDialog,
         {{"FileMenu", -1, Off}, {"ToolMenu", -1, On}, {"MeasureMenu", -1, Off}}, 2, 2, 2},
        {CommandMode::ImageChoice, {{"DispMenu", -1, Off}, {"WalkThroughMenu", -1, Off}}, 2, 2, 2},
        {CommandMode::ShapeDrawing,
         {{"FileMenu", -1, Off}, {"EditModeMenu", -1, Unchecked}, {"MeasureMenu", -1, Off},
          {"OpenWindowMode", -1, On}},
         0, 2, 2},
        {CommandMode::SensorDefinition, {{"DispMenu", -1, On}, {"ToolMenu", -1, Off}}, 2, 2, 2},
        {CommandMode::Measure,
         {{"MeasureMenu", -1, Checked}, {"RegisterView", -1, Off}, {"ExportDataMenu", 0, Off}},
         0, 2, 1},
        {CommandMode::Rendering,
         {{"CutMenu", -1, Off}, {"RaytraceFileMenu", -1, Off}, {"EditModeMenu", -1, Unchecked}},
         0, 2, 0},
        {CommandMode::MultipleSelection,
         {{"DeleteMenu", -1, On}, {"DeselectMenu", -1, On}, {"CutMenu", -1, Off},
          {"EditModeMenu", -1, Checked}},
         1, 0, 0},
        {CommandMode::GroupSheet, {{"DeleteMenu", -1, Off}, {"DeselectMenu", -1, Off}}, 0, 2, 0},
        // Never stored: the common state only.
        {CommandMode::PickResult,
         {{"DeselectMenu", -1, Off}, {"EditModeMenu", -1, Unchecked}, {"FileMenu", -1, On}},
         0, 2, 0},
        {CommandMode::LightPalette,
         {{"MeasureMenu", -1, Off}, {"PerspectiveViewChange2", 1, Off}}, 0, 2, 2},
        {CommandMode::SunlightPalette,
         {{"MeasureMenu", -1, Off}, {"PerspectiveViewChange2", 1, On}}, 0, 2, 2},
    };
    auto& bar = *MainWindow::Controls().MainToolBar;
    for (const Case& c : cases) {
        QW_UICTL::SetCommandMode(c.mode);
        EXPECT_EQ(Shell().CommandMode, c.mode);
        for (const Item& i : c.items) {
            MenuItem& m = MainWindow::Menu(QString::fromLatin1(i.name), i.index);
            const std::string what = "mode " + std::to_string(ModeNumber(c.mode)) + " " + i.name +
                                     "(" + std::to_string(i.index) + ")";
            switch (i.want) {
            case Off: EXPECT_FALSE(m.Enabled()) << what; break;
            case On: EXPECT_TRUE(m.Enabled()) << what; break;
            case Checked: EXPECT_TRUE(m.Checked()) << what; break;
            case Unchecked: EXPECT_FALSE(m.Checked()) << what; break;
            }
        }
        EXPECT_EQ(bar.ButtonState(0), c.select) << "mode " << c.mode << " select button";
        EXPECT_EQ(bar.ButtonState(6), c.del) << "mode " << c.mode << " delete button";
        EXPECT_EQ(bar.ButtonState(44), c.measure) << "mode " << c.mode << " measure button";
    }
    // A refresh keeps the mode.
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightPalette);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
}

// The running output-range editor takes away the view commands its step must not have; an
// editor that is not running, or one in another step, takes away nothing.
int32_t gRangeEditorStep = 0, gRangeEditorStatus = 0;
bool gRangeEditorActive = false;
bool RangeEditorAsSet(int32_t& mode, int32_t& status) {
    mode = gRangeEditorStep;
    status = gRangeEditorStatus;
    return gRangeEditorActive;
}

TEST_F(LoadedMainWindow, TheOutputRangeEditorsStepTakesAwayItsViewCommands) {
    struct Entry {
        const char* name;
        int16_t index;
    };
    const Entry entries[] = {{"EditModeMenu", -1},         {"PerspectiveViewChange", 4},
                             {"PerspectiveViewChange", 5}, {"PerspectiveViewChange", 8},
                             {"OrthogonalViewChange", 2},  {"ViewTwoPointMenu", -1}};
    struct Case {
        bool active;
        int32_t step, status;
        const char* enabled; // per entry above: 1 enabled, 0 taken away
    };
    const Case cases[] = {
        {false, 3, 2, "111111"}, // not running: its step counts for nothing
        {true, 3, 1, "011100"}, {true, 3, 2, "000000"}, {true, 4, 2, "010000"},
        {true, 5, 2, "010011"}, {true, 2, 2, "111111"}, {true, 6, 0, "111111"},
    };
    auto& output = view::OutputRequestsTable();
    const auto saved = output.OutputRangeModeStatus;
    output.OutputRangeModeStatus = &RangeEditorAsSet;
    for (const Case& c : cases) {
        gRangeEditorActive = c.active;
        gRangeEditorStep = c.step;
        gRangeEditorStatus = c.status;
        QW_UICTL::SetCommandMode(CommandMode::Select);
        for (size_t i = 0; i < std::size(entries); ++i) {
            const Entry& e = entries[i];
            EXPECT_EQ(MainWindow::Menu(QString::fromLatin1(e.name), e.index).Enabled(),
                      c.enabled[i] == '1')
                << "editor " << (c.active ? "running" : "stopped") << " in step " << c.step
                << " status " << c.status << ": " << e.name << "(" << e.index << ")";
        }
    }
    output.OutputRangeModeStatus = saved;
    gRangeEditorActive = false;
    QW_UICTL::SetCommandMode(CommandMode::Idle);
}

// ---- Offset buffer, saved copy, group part ------------------------------------------------

// A refresh of the command mode names the field of view in force on "望遠／広角(&N)", and gives
// the open parts tree its level-up commands only below the top level.
TEST_F(LoadedMainWindow, TheModeRefreshNamesTheFieldOfViewAndTheTreesLevelUp) {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    Kxi_SetView(0, 0, &eye, &dir, 37.5f, bank, dist, nullptr);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FovyMenu")).Caption().contains(QStringLiteral("(37.50°)")))
        << MainWindow::Menu(QStringLiteral("FovyMenu")).Caption().toStdString();

    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    const int32_t child = Kxi_CreateChildParts(0);
    struct Case {
        int32_t level;
        bool up;
    };
    for (const Case k : {Case{child, true}, Case{0, false}}) {
        CurrentSelection().LevelPart = k.level;
        QW_UICTL::SetCommandMode(CommandMode::Select);
        EXPECT_EQ(tree.Item(QStringLiteral("TopWindow")).Enabled(), k.up) << k.level;
        EXPECT_EQ(tree.Item(QStringLiteral("MoveUpMenu")).Enabled(), k.up) << k.level;
    }
    Lev_WindowForm::CloseWindow();
}

TEST_F(LoadedMainWindow, TheGroupPartComesFirstAndClearingGivesItsContentsBack) {
    auto& s = CurrentSelection();
    const int32_t level = Kxi_CreateChildParts(0);  // a level without a model of its own
    const int32_t group = Kxi_CreateChildParts(level);
    Kxi_SetPartsName(group, "group");
    PlacePart(group, {1000, 1000, 0});
    const int32_t gm = Kxi_CreateModel();
    Kxi_AddModel(group, gm);
    const int32_t shape = Kxi_CreateShape(gm, 2);
    const KxVec3 sp{100, 0, 0}, sr{0, 0, 0}, ss{200, 200, 200};
    Kxi_SetShapeOffset(gm, shape, &sp, &sr, &ss);
    const Box child = AddBox(group, {0, 0, 0}, {100, 100, 100}, "child");
    PlacePart(child.part, {0, 200, 0});
    const Box other = AddBox(level, {0, 0, 0}, {100, 100, 100}, "other");
    PlacePart(other.part, {-500, 0, 0});

    s.LevelPart = level;
    s.GroupPart = group;
    s.SelectedPart = other.part;
    PRT_ALOC::LoadCurrentOffset();
    ExpectNear(s.Offset.Position, {1000, 1000, 0}, 0.01f, "group read first");
    EXPECT_EQ(s.Name, QStringLiteral("group"));
    EXPECT_EQ(Parts().SavedOffset, s.Offset);
    EXPECT_EQ(Parts().SavedName, s.Name);

    s.Offset.Position = {1500, 1000, 0};
    s.Name = QStringLiteral("renamed");
    PRT_ALOC::ApplyCurrentOffset();
    ExpectNear(PartPosition(group), {1500, 1000, 0}, 0.01f, "group written");
    EXPECT_EQ(PartName(group), "group");  // a group's name is never written
    EXPECT_EQ(PartName(other.part), "other");
    ExpectNear(PartPosition(other.part), {-500, 0, 0}, 0.01f, "selected part untouched");
    PRT_ALOC::RestoreSavedOffset();
    ExpectNear(s.Offset.Position, {1000, 1000, 0}, 0.01f, "saved copy back");
    EXPECT_EQ(s.Name, QStringLiteral("group"));

    Shell().CommandMode = CommandMode::MultipleSelection;
    PRT_ALOC::ClearSelection();
    EXPECT_EQ(s.GroupPart, -1);
    EXPECT_EQ(s.SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    const int32_t pm = Kxi_GetPartsModelIndex(level);
    ASSERT_NE(pm, -1) << "the parent got a model for the group's shapes";
    ASSERT_EQ(Kxi_GetShapeNum(pm), 1);
    KxVec3 p{}, r{}, sz{};
    Kxi_GetShapeOffset(pm, 0, &p, &r, &sz);
    ExpectNear(QW_UTIL::FromKx(p), {1600, 1000, 0}, 0.01f, "shape moved by the group");
    EXPECT_EQ(Kxi_GetParentPartsIndex(child.part), level);
    ExpectNear(PartPosition(child.part), {1500, 1200, 0}, 0.01f, "child moved by the group");
    EXPECT_EQ(Kxi_GetChildPartsNum(level), 2);  // other and child; the group is gone
    // The buffer and its saved copy outlive the clear.
    EXPECT_EQ(s.Name, QStringLiteral("group"));

    // Only 2, 4 and 21 fall back to 1.
    using Mode = CommandMode;
    for (auto [before, after] : {std::pair<Mode, Mode>{Mode::PartSelected, Mode::Select},
                                 {Mode::ShapeSelected, Mode::Select},
                                 {Mode::MultipleSelection, Mode::Select},
                                 {Mode::PartSheet, Mode::PartSheet},
                                 {Mode::ShapeDialog, Mode::ShapeDialog},
                                 {Mode::Idle, Mode::Idle}}) {
        Shell().CommandMode = before;
        PRT_ALOC::ClearSelection();
        EXPECT_EQ(Shell().CommandMode, after) << "from " << before;
    }

    // Nothing selected: the buffer stays and the saved copy equals it.
    s.Offset.Position = {7, 8, 9};
    Parts().SavedOffset = {};
    PRT_ALOC::LoadCurrentOffset();
    ExpectNear(s.Offset.Position, {7, 8, 9}, 0, "buffer kept");
    EXPECT_EQ(Parts().SavedOffset, s.Offset);

    // Lock and unlock through the handle switches.
    s.SelectedPart = other.part;
    for (auto [lock, sw, locked] : {std::tuple{int16_t(-1), 0, int16_t(1)},
                                    std::tuple{int16_t(0), 7, int16_t(0)}}) {
        PRT_ALOC::SetHandleLock(lock);
        int32_t m = -1, ro = -1, si = -1;
        Kxi_GetPartsHandleControlSW(other.part, &m, &ro, &si);
        EXPECT_EQ(m, sw);
        EXPECT_EQ(ro, sw);
        EXPECT_EQ(si, sw);
        EXPECT_EQ(PRT_ALOC::IsPartsLocked(), locked);
    }
    s.SelectedPart = -1;
    EXPECT_EQ(PRT_ALOC::IsPartsLocked(), 0);
    s.LevelPart = 0;
}

// The display and layer switches of the selected part, answered as 1 and 0: with nothing selected
// the part counts as shown and its layer as off, and the setters change nothing.
TEST_F(LoadedMainWindow, TheSelectedPartsDisplayAndLayerSwitchesAnswerOneOrZero) {
    auto& s = CurrentSelection();
    const Box box = AddBox(0, {0, 0, 0}, {100, 100, 100}, "switched");
    Kxi_SetPartsDisp(box.part, 1);
    Kxi_SetPartsLayerDispSW(box.part, 1);
    s.SelectedPart = -1;
    PRT_ALOC::SetPartsVisible(0);
    PRT_ALOC::SetPartsLayerVisible(0);
    EXPECT_EQ(PRT_ALOC::GetPartsVisible(), 1);
    EXPECT_EQ(PRT_ALOC::GetPartsLayerVisible(), 0);
    int32_t disp = -1, layer = -1;
    Kxi_GetPartsDisp(box.part, &disp);
    Kxi_GetPartsLayerDispSW(box.part, &layer);
    EXPECT_NE(disp, 0) << "nothing selected: nothing switched off";
    EXPECT_NE(layer, 0);

    s.SelectedPart = box.part;
    struct Case {
        int16_t flag;
        int32_t stored;
        int16_t answer;
    } const cases[] = {{0, 0, 0}, {5, 1, 1}, {0, 0, 0}, {-1, 1, 1}};
    for (const Case& c : cases) {
        PRT_ALOC::SetPartsVisible(c.flag);
        Kxi_GetPartsDisp(box.part, &disp);
        EXPECT_EQ(disp, c.stored) << "display " << c.flag;
        EXPECT_EQ(PRT_ALOC::GetPartsVisible(), c.answer) << "display " << c.flag;
        PRT_ALOC::SetPartsLayerVisible(c.flag);
        Kxi_GetPartsLayerDispSW(box.part, &layer);
        EXPECT_EQ(layer, c.stored) << "layer " << c.flag;
        EXPECT_EQ(PRT_ALOC::GetPartsLayerVisible(), c.answer) << "layer " << c.flag;
    }
    s.SelectedPart = -1;
}

// ---- Paste step ---------------------------------------------------------------------------

TEST_F(LoadedMainWindow, ThePasteStepLearnsFromTheLastMove) {
    struct Step {
        // 'p' paste, 'r' paste and look at the turn only, 'm' move the paste source, 'o' move
        // another part
        char op;
        Vector3D arg;     // move: displacement; paste: expected position
        float turn = 0;   // move: extra z rotation; paste: expected z rotation
    };
    struct Case {
        const char* what;
        int32_t isCopy;
        KxVec3 size;
        float startTurn;
        float grid;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"two pastes step by the width and depth", 1, {600, 400, 300}, 0, 1000,
         {{'p', {600, 400, 0}}, {'p', {1200, 800, 0}}}},
        {"a moved copy grows the step", 1, {600, 400, 300}, 0, 1000,
         {{'p', {600, 400, 0}}, {'m', {100, 0, 0}}, {'p', {1400, 800, 0}}}},
        {"a moved original replaces the step", 1, {600, 400, 300}, 0, 1000,
         {{'m', {0, 50, 0}}, {'m', {30, 0, 0}}, {'p', {60, 50, 0}}}},
        {"a cut pastes back in place", 0, {600, 400, 300}, 0, 1000,
         {{'p', {0, 0, 0}}, {'p', {600, 400, 0}}}},
        {"a flat box steps by the grid", 1, {0, 0, 300}, 0, 250, {{'p', {250, 250, 0}}}},
        {"another part's move teaches nothing", 1, {600, 400, 300}, 0, 1000,
         {{'o', {100, 100, 0}}, {'p', {600, 400, 0}}}},
        {"turns add up and wrap", 1, {600, 400, 300}, 150, 1000,
         {{'m', {0, 0, 0}, 20}, {'p', {0, 0, 0}, -170}}},
        {"a half degree rounds to even (179.5)", 1, {600, 400, 300}, 179.5f, 1000,
         {{'r', {}, 180}}},
        {"a half degree rounds to even (180.5)", 1, {600, 400, 300}, 180.5f, 1000,
         {{'r', {}, 180}}},
    };
    for (const Case& c : cases) {
        Kxi_SetGridInterval(c.grid);
        const Box src = AddBox(0, {0, 0, 0}, c.size, "src");
        PlacePart(src.part, {0, 0, 0}, {0, 0, c.startTurn});
        const Box bystander = AddBox(0, {0, 0, 0}, {10, 10, 10}, "by");
        ASSERT_EQ(PRT_ALOC::BeginPasteStep(c.isCopy, src.part, -1, -1), 0);
        int32_t last = src.part;
        int n = 0;
        for (const Step& st : c.steps) {
            const std::string what = std::string(c.what) + ", step " + std::to_string(n++);
            if (st.op == 'p' || st.op == 'r') {
                const Box pasted = AddBox(0, {0, 0, 0}, c.size, "copy");
                PlacePart(pasted.part, {0, 0, 0});  // where the engine puts it back
                ASSERT_EQ(PRT_ALOC::ApplyPasteStep(pasted.part, -1, -1), 0);
                if (st.op == 'p')
                    ExpectNear(PartPosition(pasted.part), st.arg, 0.01f, what);
                EXPECT_NEAR(PartRotation(pasted.part).z, st.turn, 0.001) << what;
                last = pasted.part;
            } else {
                const int32_t who = st.op == 'm' ? last : bystander.part;
                Vector3D p = PartPosition(who), r = PartRotation(who);
                p = {p.x + st.arg.x, p.y + st.arg.y, p.z + st.arg.z};
                PlacePart(who, QW_UTIL::ToKx(p), {r.x, r.y, r.z + st.turn});
                EXPECT_EQ(PRT_ALOC::UpdatePasteStep(who, -1, -1), 0) << what;
            }
        }
    }
    Kxi_SetGridInterval(1000);
}

// ---- Pick along a ray ---------------------------------------------------------------------

TEST_F(LoadedMainWindow, ThePickPassesOverNearlyInvisibleShapesAndGlassOfFittings) {
    // Boxes 10 thick stacked under a ray straight down from z = 1000; a hit's distance is
    // 1000 minus the box's top.
    struct Layer {
        float top;
        float opacity;  // < 0: opaque, no colour set
        bool fitting;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        bool passFittings;
        bool ex;
        int want;  // index into layers, -1 nothing
    };
    const Case cases[] = {
        {"very transparent near: nothing", {{900, 0.2f, false, "a"}}, false, false, -1},
        {"very transparent far: taken", {{400, 0.2f, false, "a"}}, false, false, 0},
        {"glass of a fitting passed over", {{900, 0.8f, true, "glass"}, {100, -1, false, "floor"}},
         true, false, 1},
        {"glass of a fitting taken when not asked", {{900, 0.8f, true, "glass"}, {100, -1, false, "floor"}},
         false, false, 0},
        {"opaque fitting frame taken", {{900, -1, true, "frame"}, {100, -1, false, "floor"}}, true,
         false, 0},
        // With every hit looked at once, the third of three hits is still reached.
        {"two near ghosts, then the floor",
         {{950, 0.1f, false, "g1"}, {900, 0.1f, false, "g2"}, {100, -1, false, "floor"}}, false,
         false, 2},
        {"a transparent switch is never returned", {{900, -1, false, "透明ｽｲｯﾁ1"}}, false, true, -1},
        {"a transparent switch is passed over",
         {{900, -1, false, "透明ｽｲｯﾁ2"}, {100, -1, false, "floor"}}, false, true, 1},
        {"only the extended pick knows switches", {{900, -1, false, "透明ｽｲｯﾁ3"}}, false, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<Box> boxes;
        for (const Layer& l : c.layers) {
            Box b = AddBox(0, {0, 0, l.top - 10}, {200, 200, 10}, l.name);
            if (l.opacity >= 0)
                SetOpacity(b, l.opacity);
            if (l.fitting)
                Kxi_SetWorkPartsID(b.part, 1, 8);
            boxes.push_back(b);
        }
        MainWindow::PickHit hit;
        const Vector3D origin{0, 0, 1000}, down{0, 0, -1};
        const int32_t r = c.ex ? MainWindow::PickObjectInLevelEx(0, origin, down, 0, hit, c.passFittings)
                               : MainWindow::PickObjectInLevel(0, origin, down, 0, hit, c.passFittings);
        if (c.want < 0) {
            EXPECT_EQ(r, -1) << c.what;
        } else {
            EXPECT_EQ(r, 0) << c.what;
            EXPECT_EQ(hit.part, boxes[c.want].part) << c.what;
        }
        for (const Box& b : boxes)
            Kxi_DeleteParts(b.part);
    }
    // Fittings are found through the ancestors up to the level part, or the top for -1.
    const int32_t window = Kxi_CreateChildParts(0);
    Kxi_SetWorkPartsID(window, 1, 8);
    const int32_t mid = Kxi_CreateChildParts(window);
    const int32_t leaf = Kxi_CreateChildParts(mid);
    EXPECT_TRUE(MainWindow::ChkFixtursParts(leaf, -1));
    EXPECT_TRUE(MainWindow::ChkFixtursParts(leaf, 0));
    EXPECT_FALSE(MainWindow::ChkFixtursParts(leaf, window));
    EXPECT_FALSE(MainWindow::ChkFixtursParts(-1, -1));
}

// In a floor or ceiling drop on an orthographic pane, a room of the floor plan in front of the
// floor is passed over, and taken after all when nothing else is hit.
TEST_F(LoadedMainWindow, AFloorDropOnThePlanPassesOverTheRoomsOfTheFloorPlan) {
    const int32_t interior = Kxi_CreateChildParts(0);
    Kxi_SetWorkPartsID(interior, CommandForm::kWorkPartBit | CommandForm::kWorkInterior, 0);
    const struct {
        const char* what;
        bool floorBehind, drop;
        const char* navi;
        bool roomWanted;
    } cases[] = {
        {"the room is passed over", true, true, "PRTS_FLOR", false},
        {"the ceiling's drop passes it over too", true, true, "PRTS_CEIL", false},
        {"the room alone is taken after all", false, true, "PRTS_FLOR", true},
        {"outside a drop the room is taken", true, false, "PRTS_FLOR", true},
        {"another navigation takes the room", true, true, "PRTS_WALL", true},
    };
    for (const auto& c : cases) {
        const Box room = AddBox(interior, {0, 0, 890}, {200, 200, 10}, "room");
        Kxi_SetWorkPartsID(room.part, 5, 0);
        const Box floor = c.floorBehind ? AddBox(0, {0, 0, 90}, {200, 200, 10}, "floor") : Box{};
        View().DropInOrthoPane = c.drop;
        // The entry as the navigation's switch records it.
        NaviInfo().SetCurrentNavi(QString::fromLatin1(c.navi));
        MainWindow::PickHit hit;
        const Vector3D origin{0, 0, 1000}, down{0, 0, -1};
        EXPECT_EQ(MainWindow::PickObjectInLevel(0, origin, down, 0, hit, true), 0) << c.what;
        EXPECT_EQ(hit.part, c.roomWanted ? room.part : floor.part) << c.what;
        Kxi_DeleteParts(room.part);
        if (c.floorBehind)
            Kxi_DeleteParts(floor.part);
    }
    View().DropInOrthoPane = false;
    NaviInfo().SetCurrentNavi(QString());
}

// The pick leaves the list that Space steps through standing behind the hit it took: the first
// Space goes on to what lies behind it, not back to the shape the pick passed over.
TEST_F(LoadedMainWindow, SpaceAfterAPickStepsBehindTheHitNotBackToWhatItPassedOver) {
    const Box ghost = AddBox(0, {0, 0, 940}, {200, 200, 10}, "ghost");
    SetOpacity(ghost, 0.1f);
    const Box floor = AddBox(0, {0, 0, 490}, {200, 200, 10}, "floor");
    const Box base = AddBox(0, {0, 0, 90}, {200, 200, 10}, "base");
    MainWindow::PickHit hit;
    const Vector3D origin{0, 0, 1000}, down{0, 0, -1};
    ASSERT_EQ(MainWindow::PickObjectInLevel(0, origin, down, 0, hit, false), 0);
    ASSERT_EQ(hit.part, floor.part);
    ASSERT_GE(QW_SELECT::GetPickCount(), 3) << "the pick keeps every hit listed";

    SelectPart(floor.part);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    View().SpaceKeyReleased = true;
    MainWindow::DrawAreaPicture_KeyDown(2, 32, 0);
    EXPECT_EQ(CurrentSelection().SelectedPart, base.part);

    // A space that comes as a character, plain or full-width from an input method, steps on
    // as the key does, once per press.
    for (const int32_t character : {0x20, 0x3000}) {
        const int32_t before = CurrentSelection().SelectedPart;
        View().SpaceKeyReleased = true;
        MainWindow::DrawAreaPicture_KeyPress(2, character);
        EXPECT_NE(CurrentSelection().SelectedPart, before) << character;
        const int32_t stepped = CurrentSelection().SelectedPart;
        MainWindow::DrawAreaPicture_KeyPress(2, character);
        EXPECT_EQ(CurrentSelection().SelectedPart, stepped) << "held: " << character;
    }
}

// ---- A click in a pane --------------------------------------------------------------------

// The plan pane at 800 x 600 around the origin, 10 units a pixel or so.
PictureBox* Plan() {
    PictureBox* plan = view::Pane(2);
    plan->resize(800, 600);
    // The engine takes the pane's new size from the resize event.
    QApplication::processEvents();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    const KxVec3 centre{0, 0, 0};
    Kxi_SetTheCenter(&centre);
    return plan;
}

QPointF PixelOf(KxVec3 world) {
    float x = 0, y = 0;
    Kxi_GetPosInWindow(2, &world, &x, &y);
    return {x, y};
}

TEST_F(LoadedMainWindow, AClickSelectsTheLevelsChildOrShapeAndTheClimbStopsAtTheTop) {
    Plan();
    auto& s = CurrentSelection();
    const Box a = AddBox(0, {0, 0, 0}, {400, 400, 400}, "A");
    const int32_t b = Kxi_CreateChildParts(a.part);
    const Box c = AddBox(b, {1500, 0, 0}, {400, 400, 400}, "C");  // two levels below A
    const Box d = AddBox(0, {0, 1500, 0}, {400, 400, 400}, "D");
    int32_t lm = Kxi_GetPartsModelIndex(0);
    if (lm == -1) {
        lm = Kxi_CreateModel();
        Kxi_AddModel(0, lm);
    }
    const int32_t levelShape = Kxi_CreateShape(lm, 2);
    const KxVec3 lp{-1500, 0, 0}, lr{0, 0, 0}, ls{400, 400, 400};
    Kxi_SetShapeOffset(lm, levelShape, &lp, &lr, &ls);
    Kxi_FixShape(lm, levelShape);
    const QPointF onA = PixelOf({0, 0, 400}), onC = PixelOf({1500, 0, 400}),
                  onD = PixelOf({0, 1500, 400}), onLevel = PixelOf({-1500, 0, 400}),
                  miss = PixelOf({0, -1500, 0});
    for (QPointF q : {onA, onC, onD, onLevel, miss})
        ASSERT_TRUE(q.x() > 0 && q.x() < 800 && q.y() > 0 && q.y() < 600) << q.x() << "," << q.y();

    struct Case {
        const char* what;
        QPointF at;
        float pickMode;
        int16_t shift;
        int16_t layerMode;  // 1: the placement layer is A
        int32_t part, shapeNumber;
        CommandMode mode;
        int16_t byPress;
    };
    const Case cases[] = {
        {"a nested part selects the level's child",
         onC, 2, 0, 0, a.part, -1, CommandMode::PartSelected, 1},
        {"the selected part again changes nothing",
         onA, 2, 0, 0, a.part, -1, CommandMode::PartSelected, 1},
        // The clear before the new shape drops mode 2 to 1; Shift then sets no mode of its own.
        {"shift on the level's shape sets no mode",
         onLevel, 2, 1, 0, -1, levelShape, CommandMode::Select, 1},
        {"a miss looking for handles keeps all",
         miss, 1, 0, 0, -1, levelShape, CommandMode::Select, 0},
        {"a miss clears", miss, 2, 0, 0, -1, -1, CommandMode::Select, 0},
        {"a part outside the layer selects nothing", onD, 2, 0, 1, -1, -1, CommandMode::Select, 0},
        {"a part inside the layer is selected", onC, 2, 0, 1, b, -1, CommandMode::PartSelected, 1},
    };
    QW_UICTL::SetCommandMode(CommandMode::Select);
    for (const Case& k : cases) {
        Ui().PartsLayerMode = k.layerMode;
        s.LayerPart = k.layerMode == 1 ? a.part : 0;
        s.SelectedByPress = 0;
        MainWindow::SelectAtPoint(2, float(k.at.x()), float(k.at.y()), k.pickMode, k.shift);
        EXPECT_EQ(s.SelectedPart, k.part) << k.what;
        EXPECT_EQ(s.ShapeNumber, k.shapeNumber) << k.what;
        EXPECT_EQ(Shell().CommandMode, k.mode) << k.what;
        EXPECT_EQ(s.SelectedByPress, k.byPress) << k.what;
    }
    Ui().PartsLayerMode = 0;
    s.LayerPart = 0;
    (void)c;
    (void)d;
}

// The group part being moved: a click on any of its objects keeps the group (and selects it),
// and its handles are looked for only while the property sheet edits it.
TEST_F(LoadedMainWindow, AClickOnTheGroupBeingMovedKeepsItAndItsHandlesNeedTheSheet) {
    Plan();
    auto& s = CurrentSelection();
    const int32_t group = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(group, "group");
    const Box inGroup = AddBox(group, {0, 0, 0}, {400, 400, 400}, "in group");
    const Box other = AddBox(0, {0, 1500, 0}, {400, 400, 400}, "other");
    // Off the centre, where the move handle shows above the box.
    const QPointF onGroup = PixelOf({120, -120, 400}), onOther = PixelOf({0, 1500, 400});
    const auto formGroup = [&] {
        s.SelectedPart = -1;
        SetGroupPart(group);
        Kxi_SelectParts(group);
        Kxi_SetHandleControlSW(7, 0, 0);
    };

    // Looking for handles only, on the group's body (no handle there): with the sheet closed
    // nothing is selected to have handles, so the press picks the object under it.
    struct Case {
        const char* what;
        int16_t openDialog;
        int32_t result;
    };
    for (const Case& k : {Case{"sheet closed: the object pick answers", 0, 0},
                          Case{"sheet open: only handles count", 1, -1}}) {
        formGroup();
        s.OpenDialog = k.openDialog;
        MainWindow::PickHit hit;
        EXPECT_EQ(MainWindow::PickHandleOrObject(2, float(onGroup.x()), float(onGroup.y()), hit,
                                                 1.0f, 0, false),
                  k.result)
            << k.what;
    }
    s.OpenDialog = 0;

    QW_UICTL::SetCommandMode(CommandMode::MultipleSelection);
    formGroup();
    MainWindow::SelectAtPoint(2, float(onGroup.x()), float(onGroup.y()), 2.0f, 0);
    EXPECT_EQ(s.GroupPart, group);
    EXPECT_EQ(s.SelectedPart, group);
    EXPECT_EQ(Kxi_GetParentPartsIndex(inGroup.part), group) << "the group was dissolved";

    // Another part ends the group: its contents go back to the level.
    MainWindow::SelectAtPoint(2, float(onOther.x()), float(onOther.y()), 2.0f, 0);
    EXPECT_EQ(s.GroupPart, -1);
    EXPECT_EQ(s.SelectedPart, other.part);
    EXPECT_EQ(Kxi_GetParentPartsIndex(inGroup.part), 0);
}

// ---- Wall opening -------------------------------------------------------------------------

struct Wall {
    int32_t kind = 0, sixth = 0, seventh = 0;
    float w = 0, h = 0, l = 0, d = 0;
};
Wall ReadWallParameters(int32_t model, int32_t shape) {
    Wall w;
    Kxi_GetWallParameter(model, shape, &w.kind, &w.w, &w.h, &w.l, &w.d, &w.sixth, &w.seventh);
    return w;
}

TEST_F(LoadedMainWindow, AWindowPartCutsItsOpeningAndCancelGivesTheWallBack) {
    auto& s = CurrentSelection();
    int32_t lm = Kxi_GetPartsModelIndex(0);
    if (lm == -1) {
        lm = Kxi_CreateModel();
        Kxi_AddModel(0, lm);
    }
    // A wall 3600 long and 2400 high along x, its middle 1200 up.
    const int32_t wall = Kxi_CreateShape(lm, 9);
    const KxVec3 wp{0, 0, 1200}, wr{0, 0, 0}, ws{3600, 200, 2400};
    Kxi_SetShapeOffset(lm, wall, &wp, &wr, &ws);
    const Wall before = ReadWallParameters(lm, wall);
    // A window 800 wide, 1200 high and 100 deep whose middle is 1200 up.
    const Box window = AddBox(0, {0, 0, 600}, {800, 100, 1200}, "window");
    s.SelectedPart = window.part;
    s.OpenDialog = 0;
    PRT_ALOC::ForgetSavedWalls();

    struct Case {
        float turn, turned;
    } turns[] = {{0, 0}, {350, 0}, {180, 180}, {90, 180}};
    for (const Case& t : turns) {
        const Vector3D p{0, 0, 0}, size{1, 1, 1};
        Vector3D r{0, 0, t.turn};
        PRT_ALOC::FitWallOpeningToParts(p, r, size);
        EXPECT_NEAR(r.z, t.turned, 0.001) << "from " << t.turn;
        const Wall now = ReadWallParameters(lm, wall);
        EXPECT_EQ(now.kind, 2);
        EXPECT_NEAR(now.w, 800.0 / 3600, 1e-4);
        EXPECT_NEAR(now.h, 0.5, 1e-4);
        EXPECT_NEAR(now.l, (1 - 800.0 / 3600) / 2, 1e-4);
        EXPECT_NEAR(now.d, 0.25, 1e-4);
    }
    // The property sheet fits the offset buffer: the buffer keeps the turn to the wall, and its
    // position and size stay.
    for (const Case& t : turns) {
        s.Offset = {{0, 0, 0}, {0, 0, t.turn}, {1, 1, 1}};
        PRT_ALOC::FitWallOpeningToCurrentOffset();
        EXPECT_NEAR(s.Offset.Rotation.z, t.turned, 0.001) << "buffer from " << t.turn;
        EXPECT_EQ(s.Offset.Position, (Vector3D{0, 0, 0})) << t.turn;
        EXPECT_EQ(s.Offset.Size, (Vector3D{1, 1, 1})) << t.turn;
    }
    ASSERT_EQ(Parts().SavedWalls.size(), 1u) << "the wall is recorded once";

    // Cancel: the wall's first parameters come back.
    PRT_ALOC::RestoreSavedShapeOffset();
    const Wall after = ReadWallParameters(lm, wall);
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_FLOAT_EQ(after.w, before.w);
    EXPECT_FLOAT_EQ(after.h, before.h);
    EXPECT_FLOAT_EQ(after.l, before.l);
    EXPECT_FLOAT_EQ(after.d, before.d);
    EXPECT_TRUE(Parts().SavedWalls.empty());

    // While a group part is dragged the fit writes nothing, even with a selected part left.
    s.GroupPart = Kxi_CreateChildParts(0);
    Vector3D r{0, 0, 0};
    EXPECT_EQ(PRT_ALOC::FitWallOpeningToParts({0, 0, 0}, r, {1, 1, 1}), 0);
    EXPECT_EQ(ReadWallParameters(lm, wall).kind, before.kind);
    EXPECT_TRUE(Parts().SavedWalls.empty());
    Kxi_DeleteParts(s.GroupPart);
    s.GroupPart = -1;
    s.SelectedPart = -1;
}

// ---- Placement drags on the plan pane -----------------------------------------------------

void Send(QWidget* w, QEvent::Type type, Qt::MouseButtons held, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void LeftDrag(QWidget* w, QPointF from, QPointF to) {
    Send(w, QEvent::MouseButtonPress, Qt::LeftButton, from);
    for (int i = 1; i <= 4; ++i)
        Send(w, QEvent::MouseMove, Qt::LeftButton, from + (to - from) * (i / 4.0));
    Send(w, QEvent::MouseButtonRelease, Qt::NoButton, to);
}

TEST_F(LoadedMainWindow, PlacementDragsSnapDropAndLeaveLockedPartsWhereTheyAre) {
    PictureBox* plan = Plan();
    auto& s = CurrentSelection();
    Kxi_SetGridInterval(1000);
    // A table with a shelf above it.
    AddBox(0, {3000, 0, 0}, {1000, 1000, 700}, "table");
    AddBox(0, {3000, 0, 2500}, {1000, 1000, 100}, "shelf");
    const Box part = AddBox(0, {0, 0, 0}, {300, 300, 300}, "part");
    const QPointF from = PixelOf({0, 0, 300});
    const QPointF to = PixelOf({3130, 70, 300});
    KxVec3 a{}, b{};
    Kxi_GetVirtualCoordinates(2, float(from.x()), float(from.y()), &a);
    Kxi_GetVirtualCoordinates(2, float(to.x()), float(to.y()), &b);
    const float dx = b.x - a.x, dy = b.y - a.y;

    struct Case {
        const char* what;
        int32_t gridMode;
        int16_t gravity;
        int32_t unit;
        bool locked;
        float snap;  // 0: none
        float z;
    };
    const Case cases[] = {
        {"free", 0, 0, 0, false, 0, 0},
        {"odd grid mode snaps to a quarter", 1, 0, 0, false, 250, 0},
        {"odd grid mode 3 snaps too", 3, 0, 0, false, 250, 0},
        {"even grid mode does not snap", 2, 0, 0, false, 0, 0},
        {"gravity lands on the table, not the shelf", 0, -1, 0, false, 0, 700},
        {"gravity in shaku", 0, -1, 4, false, 0, 700},
        {"a locked part stays", 0, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
        PlacePart(part.part, {0, 0, 0});
        const int32_t sw = c.locked ? 0 : 7;
        Kxi_SetPartsHandleControlSW(part.part, sw, sw, sw);
        Kxi_SetGridMode(c.gridMode);
        s.GravityOn = c.gravity;
        Kxi_SetUnit(c.unit);
        LeftDrag(plan, from, to);
        Kxi_SetUnit(0);
        EXPECT_EQ(s.SelectedPart, part.part) << c.what;
        const Vector3D p = PartPosition(part.part);
        if (c.locked) {
            ExpectNear(p, {0, 0, 0}, 0.01f, c.what);
        } else if (c.snap > 0) {
            EXPECT_NEAR(p.x, std::round(dx / c.snap) * c.snap, 0.01) << c.what;
            EXPECT_NEAR(p.y, std::round(dy / c.snap) * c.snap, 0.01) << c.what;
        } else {
            EXPECT_NEAR(p.x, dx, 0.5) << c.what;
            EXPECT_NEAR(p.y, dy, 0.5) << c.what;
        }
        EXPECT_NEAR(p.z, c.z, 0.5) << c.what;
    }
    s.GravityOn = 0;
    Kxi_SetGridMode(11);
}

// A move in the perspective pane goes on the plane the selection names: seen from above the
// floor plane takes x and y; a press ray within a degree of that plane moves the part on the
// plane facing the viewer, still in x and y only; rays that meet the plane from its two sides,
// or a plane code of none, stop the move and leave the part where it was.
TEST_F(LoadedMainWindow, PerspectiveMovesFollowTheirPlaneAndStopWhereTheRaysMissIt) {
    Plan();
    PictureBox* perspective = view::Pane(3);
    perspective->resize(800, 600);
    QApplication::processEvents();
    ASSERT_NE(Kxi_GetProjectionMode(0, 0), 1) << "the perspective pane projects in depth";
    auto& s = CurrentSelection();
    const Box part = AddBox(0, {0, 0, 0}, {300, 300, 300}, "part");
    const float down10 = float(std::sin(10.0 * 3.14159265358979 / 180.0));
    enum Expect { MovesXY, MovesXOnly, Stops };
    struct Case {
        const char* what;
        KxVec3 eye, dir;
        int32_t plane;
        QPointF to;
        Expect expect;
    };
    const Case cases[] = {
        {"seen from above", {0, -5000, 5000}, {0, 0.7071f, -0.7071f}, 0, {500, 340}, MovesXY},
        {"seen level with the floor", {0, -5000, 0}, {0, 1, 0}, 0, {500, 200}, MovesXOnly},
        {"the pointer above the horizon, the press below it", {0, -5000, 1000},
         {0, std::sqrt(1 - down10 * down10), -down10}, 0, {400, 0}, Stops},
        {"no plane", {0, -5000, 5000}, {0, 0.7071f, -0.7071f}, 3, {500, 340}, Stops},
    };
    const Vector3D before{123, 45, 0};
    for (const Case& c : cases) {
        Kxi_SetView(0, 0, &c.eye, &c.dir, 60, 0, 5000, nullptr);
        Kxi_SetGridMode(0);
        s.GravityOn = 0;
        SelectPart(part.part);
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        PlacePart(part.part, QW_UTIL::ToKx(before));
        SetDragStartPosition({0, 0, 0});
        SetDragStartRotation({0, 0, 0});
        SetDragStartSize({1, 1, 1});
        SetDragKind(0);
        PRT_ALOC::DragPlacement(3, 0, float(c.to.x()), float(c.to.y()), 0, 0, 400, 300, c.plane);
        const Vector3D p = PartPosition(part.part);
        switch (c.expect) {
        case Stops:
            ExpectNear(p, before, 0.001f, c.what);
            break;
        case MovesXY:
            EXPECT_GT(std::fabs(p.x), 1.0f) << c.what;
            EXPECT_GT(std::fabs(p.y), 1.0f) << c.what;
            EXPECT_EQ(p.z, 0.0f) << c.what;
            break;
        case MovesXOnly:
            EXPECT_GT(p.x, 1.0f) << c.what;
            EXPECT_NEAR(p.y, 0.0f, 0.01f) << c.what;
            EXPECT_EQ(p.z, 0.0f) << c.what;
            break;
        }
    }
    SetDragKind(-1);
    Kxi_SetGridMode(11);
}

// Measuring in the perspective pane ends on the nearest surface the pointer is over, even a
// faint one the object pick would pass over; over empty space it ends on the base plane.
TEST_F(LoadedMainWindow, PerspectiveMeasurePointsEndOnTheNearestSurface) {
    Plan();
    PictureBox* perspective = view::Pane(3);
    perspective->resize(800, 600);
    QApplication::processEvents();
    const KxVec3 eye{0, 0, 5000}, down{0, 0, -1};
    Kxi_SetView(0, 0, &eye, &down, 60, 0, 5000, nullptr);
    ASSERT_NE(Kxi_GetProjectionMode(0, 0), 1);
    CurrentSelection().BasePosition = {0, 0, 0};
    Vector3D world, dir, origin;
    int16_t pane = 3;
    float x = 400, y = 300;
    QW_MAIN::GetViewRay(pane, x, y, world, dir, origin);
    const float len = QW_UTIL::VectorLength(dir);
    ASSERT_GT(len, 0);
    const Vector3D at{origin.x + dir.x / len * 300, origin.y + dir.y / len * 300,
                      origin.z + dir.z / len * 300};
    struct Case {
        const char* what;
        float opacity; // < 0: no box
        bool nearSurface;
    } cases[] = {
        {"a faint shape 300 in front", 0.1f, true},
        {"an opaque shape 300 in front", -2, true},
        {"nothing in front", -1, false},
    };
    for (const auto& c : cases) {
        Box b;
        if (c.opacity != -1) {
            b = AddBox(0, {at.x - 100, at.y - 100, at.z - 100}, {400, 400, 400}, "ghost");
            if (c.opacity >= 0)
                SetOpacity(b, c.opacity);
        }
        Vector3D p;
        ASSERT_TRUE(MainWindow::MeasurePointAt(3, 400, 300, p)) << c.what;
        const float reach = QW_UTIL::VectorLength({p.x - origin.x, p.y - origin.y, p.z - origin.z});
        if (c.nearSurface)
            EXPECT_LT(reach, 500) << c.what;
        else
            EXPECT_NEAR(p.z, 0, 0.5f) << c.what;
        if (b.part != -1)
            Kxi_DeleteParts(b.part);
    }
}

// A rotation handle turns the selection by the angle the pointer sweeps about the centre of its
// handle box, wherever the part's own origin lies: a quarter turn of the pointer about the box
// is a quarter turn of the part.
TEST_F(LoadedMainWindow, ARotationDragTurnsByTheAngleSweptAboutTheBoxCentre) {
    PictureBox* plan = Plan();
    (void)plan;
    auto& s = CurrentSelection();
    struct Case {
        const char* what;
        KxVec3 boxAt; // the box in the part's frame; the part stands at the origin
    };
    const Case cases[] = {
        {"origin at the box's corner", {0, 0, 0}},
        {"origin at the box's centre", {-500, -500, 0}},
        {"origin outside the box", {1500, 200, 0}},
    };
    for (const Case& c : cases) {
        const Box part = AddBox(0, c.boxAt, {1000, 1000, 300}, "turned");
        PlacePart(part.part, {0, 0, 0});
        SelectPart(part.part);
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        Kxi_SetGridMode(0);
        s.GravityOn = 0;
        const Vector3D lo{c.boxAt.x, c.boxAt.y, 0}, hi{c.boxAt.x + 1000, c.boxAt.y + 1000, 300};
        const KxVec3 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 300};
        SetHandleFrame({Vector3D{1, 0, 0}, Vector3D{0, 1, 0}, Vector3D{0, 0, 1}, Vector3D{}},
                       {lo, hi});
        SetDragStartPosition({0, 0, 0});
        SetDragStartRotation({0, 0, 0});
        SetDragStartSize({1, 1, 1});
        SetDragKind(2);
        SetHandleNumber(3);
        // From east of the centre to north of it: a quarter turn anticlockwise about z.
        const QPointF from = PixelOf({centre.x + 500, centre.y, centre.z});
        const QPointF to = PixelOf({centre.x, centre.y + 500, centre.z});
        PRT_ALOC::DragPlacement(2, 0, float(to.x()), float(to.y()), 0, 0, float(from.x()),
                                float(from.y()), 0);
        EXPECT_NEAR(PartRotation(part.part).z, 90.0f, 0.5f) << c.what;
        Kxi_DeleteParts(part.part);
    }
    SetDragKind(-1);
    Kxi_SetGridMode(11);
}

// Whether a pixel of the mark colour (red) lies in the rectangle of the pane's picture.
bool MarkIn(const PictureBox* pane, QRect r) {
    const QImage& image = pane->Image();
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
    return false;
}

// The base marks on the bottom and left edges of the orthographic panes: their triangles point
// to the sides the base's signs give, a mark whose pane coordinate is 2000 or more is left out,
// and the perspective pane and the walk-through get none.
TEST_F(LoadedMainWindow, BaseMarksPointToTheBaseSidesOnTheBottomAndLeftEdges) {
    Plan();
    // Panes large enough to show where the marks stop.
    for (int16_t p : {0, 1, 2, 3})
        view::Pane(p)->resize(2200, 2200);
    QApplication::processEvents();
    struct Case {
        const char* what;
        int16_t pane;
        QPointF at; // the base position's point in the pane
        std::array<int16_t, 3> sides;
        bool walk;
        int bottom; // +1 the triangle's base runs right, -1 left, 0 no bottom mark
        int left;   // +1 its tip runs down, -1 up, 0 no left mark
    };
    const Case cases[] = {
        {"plan, all sides positive", 2, {400, 300}, {1, 1, 1}, false, 1, -1},
        {"plan, x and y negative", 2, {400, 300}, {-1, -1, 1}, false, -1, 1},
        {"front pane takes x and z", 0, {400, 300}, {1, -1, -1}, false, 1, 1},
        {"side pane takes y and z", 1, {400, 300}, {1, -1, 1}, false, -1, -1},
        {"plan, base just inside both limits", 2, {1995, 1995}, {1, 1, 1}, false, 1, -1},
        {"plan, base past the bottom mark's limit", 2, {2050, 1000}, {1, 1, 1}, false, 0, -1},
        {"plan, base past the left mark's limit", 2, {1000, 2050}, {1, 1, 1}, false, 1, 0},
        {"perspective pane", 3, {400, 300}, {1, 1, 1}, false, 0, 0},
        {"walk-through", 2, {400, 300}, {1, 1, 1}, true, 0, 0},
    };
    for (const Case& c : cases) {
        PictureBox* pane = view::Pane(c.pane);
        pane->SetDrawMode(PictureBox::vbCopyPen);
        pane->Cls();
        KxVec3 base{};
        Kxi_GetVirtualCoordinates(c.pane == 3 ? 2 : c.pane, float(c.at.x()), float(c.at.y()),
                                  &base);
        SetBasePosition(QW_UTIL::FromKx(base));
        SetBaseSides(c.sides);
        QW_UICTL::SetCommandMode(c.walk ? CommandMode::WalkThrough : CommandMode::Select);
        PRT_ALOC::DrawPlacementMark(c.pane);
        QW_UICTL::SetCommandMode(CommandMode::Select);
        if (c.bottom == 0 && c.left == 0) {
            EXPECT_FALSE(MarkIn(pane, pane->Image().rect())) << c.what;
            continue;
        }
        float fx = 0, fy = 0;
        Kxi_GetPosInWindow(c.pane, &base, &fx, &fy);
        ASSERT_NEAR(fx, c.at.x(), 1.0) << c.what;
        ASSERT_NEAR(fy, c.at.y(), 1.0) << c.what;
        const int x = int(std::lround(fx)), y = int(std::lround(fy)), h = pane->height();
        // The bottom triangle stands on the line 3 pixels above the bottom edge.
        EXPECT_EQ(MarkIn(pane, QRect(x + 2, h - 3, 2, 1)), c.bottom == 1) << c.what;
        EXPECT_EQ(MarkIn(pane, QRect(x - 3, h - 3, 2, 1)), c.bottom == -1) << c.what;
        EXPECT_EQ(MarkIn(pane, QRect(x, h - 7, 1, 3)), c.bottom != 0) << c.what;
        // The left triangle's edge along the pane's left border runs from y towards its tip.
        EXPECT_EQ(MarkIn(pane, QRect(0, y + 2, 1, 2)), c.left == 1) << c.what;
        EXPECT_EQ(MarkIn(pane, QRect(0, y - 3, 1, 2)), c.left == -1) << c.what;
        EXPECT_EQ(MarkIn(pane, QRect(1, y, 3, 1)), c.left != 0) << c.what;
        EXPECT_EQ(pane->DrawMode(), PictureBox::vbXorPen) << c.what;
    }
    SetBasePosition({0, 0, 0});
    SetBaseSides({1, 1, 1});
}

// The output-range editor as its own steps leave it: active in its trim step.
bool RangeEditorInTrimStep(int32_t& mode, int32_t& status) {
    mode = 5;
    status = 1;
    return true;
}

TEST_F(LoadedMainWindow, WhileAnOutputRangeIsRegisteredAClickSelectsAndMovesNothing) {
    PictureBox* plan = Plan();
    auto& s = CurrentSelection();
    const Box part = AddBox(0, {0, 0, 0}, {300, 300, 300}, "part");
    const QPointF from = PixelOf({0, 0, 300}), to = PixelOf({2000, 0, 300});
    auto& output = view::OutputRequestsTable();
    const auto saved = output.OutputRangeModeStatus;
    for (bool registering : {false, true}) {
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
        PlacePart(part.part, {0, 0, 0});
        Undo().Clear();
        output.OutputRangeModeStatus = registering ? &RangeEditorInTrimStep : saved;
        LeftDrag(plan, from, to);
        output.OutputRangeModeStatus = saved;
        const Vector3D p = PartPosition(part.part);
        if (registering) {
            EXPECT_EQ(s.SelectedPart, -1);
            EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
            ExpectNear(p, {0, 0, 0}, 0.01f, "registering");
            EXPECT_EQ(Undo().UndoLevel(), 0) << "no placement record either";
            EXPECT_FALSE(Undo().InRecording());
        } else {
            EXPECT_EQ(s.SelectedPart, part.part);
            EXPECT_GT(p.x, 1000.0f);
        }
    }
}

// A grid division of 0 or less in the settings falls back to 4.
TEST_F(LoadedMainWindow, AGridDivisionOfZeroOrLessFallsBackToFour) {
    for (int32_t stored : {0, -3, 8}) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "GridDivideNum", stored);
        Kxi_RegCloseKey(key);
        MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
        OpenningForm::Instance().Load();
        ASSERT_TRUE(MainWindowForm::IsLoaded());
        EXPECT_EQ(CurrentSelection().GridDivisions, stored > 0 ? stored : 4) << stored;
    }
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "GridDivideNum", 4);
    Kxi_RegCloseKey(key);
}

} // namespace
