// The wheel factor and the wheel on the panes, the pick list that Space steps through and the
// arrow moves of the selection, on the started program without drawing.
#include "../documents/DocsFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "materials/DragDropMat.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/ShapesState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewEngine.h"
#include "dragdrop/DropState.h"
#include "materials/PaletteDrag.h"
#include "parts/MainWindow_replace.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/app_log.h"
#include "ui/PaletteClass.h"

#include "animation/WalkState.h"
#include "materials/PaletteTabs.h"
#include "parts/MainWindow_editcmds.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_toolbar_state.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SliderControl.h"
#include "view/Env_SimForm.h"
#include "view/MainWindow_keys.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_wheel.h"
#include "view/QW_SELECT.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <qtforms/rt_error.h>
#include <tlos/acp.h>
#include <QDir>
#include <QFile>
#include <controls/Bar3DCR3.h>
#include <tlos/msgbox.h>

#include "animation/AnimationState.h"
#include "dragdrop/DragdropState.h"
#include "materials/MaterialsState.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include <QMenu>
#include <qtforms/PopupMenu.h>

#include <controls/Bar3DCR3.h>
#include <qtforms/RunModal.h>
#include <QCheckBox>

#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <cmath>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class ViewKeys : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Shell().CommandMode = CommandMode::Select;
    }
};

void SetRate(const char* text) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (text)
        Kxi_RegSetValueString(key, "WheelZoomRate", text);
    else
        Kxi_RegDeleteValue(key, "WheelZoomRate");
    Kxi_RegCloseKey(key);
}

float UnitFactor() {
    float f = 0;
    Kxi_GetUnitFactor(&f);
    return f;
}

TEST_F(ViewKeys, TheWheelRateReadsHostileValuesAsTheDefault) {
    const struct {
        const char* stored;
        double rate;
    } cases[] = {{nullptr, 1.2}, {"1.5", 1.5}, {"1", 1.0}, {"abc", 1.2},
                 {"0.5", 1.2},   {"0", 1.2},   {"-3", 1.2}, {"nan", 1.2}};
    for (const auto& c : cases) {
        SetRate(c.stored);
        EXPECT_DOUBLE_EQ(MainWindow::GetWheelZoomRate(), c.rate) << (c.stored ? c.stored : "-");
    }
    SetRate(nullptr);
    MainWindow::GetWheelZoomRate();
    bool present = false;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    present = Kxi_RegCheckValue(key, "WheelZoomRate") == 0;
    Kxi_RegCloseKey(key);
    EXPECT_TRUE(present) << "a missing rate is written with its default";
}

TEST_F(ViewKeys, TheWheelScalesThePlanByNotchesAndRateOneStopsIt) {
    SetRate("1.2");
    Kxi_SetUnitFactor(10.0f);
    MainWindow::WheelOnPane(2, 240); // two notches away from the user: 1.4, not 1.44
    EXPECT_NEAR(UnitFactor(), 10.0f / 1.4f, 1e-3);
    MainWindow::WheelOnPane(2, -120);
    EXPECT_NEAR(UnitFactor(), 10.0f / 1.4f * 1.2f, 1e-3);
    SetRate("1");
    const float before = UnitFactor();
    MainWindow::WheelOnPane(2, 120);
    MainWindow::WheelOnPane(3, 120);
    EXPECT_FLOAT_EQ(UnitFactor(), before);
}

TEST_F(ViewKeys, ThePickListStepsRoundAndAMissEmptiesIt) {
    // Three boxes one above the other, hit by one ray from above.
    std::vector<int32_t> parts;
    for (int i = 0; i < 3; ++i) {
        const int32_t p = AddBoxPart("箱");
        const KxVec3 at{0, 0, 1000.0f * i}, r{0, 0, 0}, s{1, 1, 1};
        Kxi_SetPartsOffset(p, &at, &r, &s);
        parts.push_back(p);
    }
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, d = 0;
    float dist = 0;
    const QW_UTIL::Vector3D from{500, 400, 10000}, down{0, 0, -1};
    ASSERT_EQ(QW_SELECT::SelectAt(0, from, down, 0, part, model, shape, a, b, c, dist, 1, 0), 0);
    const int32_t n = QW_SELECT::GetPickCount();
    ASSERT_EQ(n, Kxi_SelectNum());
    ASSERT_GE(n, 3) << "every box is hit";
    std::vector<std::pair<int32_t, float>> seen;
    for (int i = 0; i < n + 2; ++i) {
        ASSERT_EQ(QW_SELECT::GetNextPick(part, model, shape, a, b, c, d, dist), 0);
        seen.push_back({part, dist});
    }
    EXPECT_EQ(seen.front().first, parts[2]) << "the nearest first";
    EXPECT_EQ(seen[size_t(n)], seen[0]) << "after the last, the first again";
    EXPECT_EQ(seen[size_t(n) + 1], seen[1]);
    std::vector<int32_t> hitParts;
    for (int i = 0; i < n; ++i)
        if (hitParts.empty() || hitParts.back() != seen[size_t(i)].first)
            hitParts.push_back(seen[size_t(i)].first);
    EXPECT_EQ(hitParts, (std::vector<int32_t>{parts[2], parts[1], parts[0]}));

    // Without the list flag no list is left; a miss leaves none either.
    QW_SELECT::SelectAt(0, from, down, 0, part, model, shape, a, b, c, dist, 0, 0);
    EXPECT_EQ(QW_SELECT::GetNextPick(part, model, shape, a, b, c, d, dist), -1);
    const QW_UTIL::Vector3D away{90000, 90000, 10000};
    EXPECT_EQ(QW_SELECT::SelectAt(0, away, down, 0, part, model, shape, a, b, c, dist, 1, 0), -1);
    EXPECT_EQ(QW_SELECT::GetPickCount(), 0);
}

// A desk part, selected in the part mode; the grid interval the arrows step by.
int32_t SelectDesk(float& grid) {
    const int32_t desk = AddBoxPart("机");
    CurrentSelection().SelectedPart = desk;
    Kxi_SelectParts(desk);
    Shell().CommandMode = CommandMode::PartSelected;
    grid = 0;
    Kxi_GetGridInterval(&grid);
    return desk;
}

TEST_F(ViewKeys, ArrowsMoveByHalfAGridStepPerPaneAndModifier) {
    float grid = 0;
    const int32_t desk = SelectDesk(grid);
    ASSERT_GT(grid, 0);
    const struct {
        int16_t pane, key, shift;
        float dx, dy, dz;
    } cases[] = {
        {2, 39, 0, 0.5f, 0, 0},   // plan: right is +x
        {2, 38, 0, 0, 0.5f, 0},   // plan: up is +y
        {0, 38, 0, 0, 0, 0.5f},   // front: up is +z
        {1, 37, 0, 0, -0.5f, 0},  // side: left is -y
        {2, 39, 1, 0.1f, 0, 0},   // Shift: a tenth
        {3, 40, 0, 0, -0.5f, 0},  // perspective in the X-Y plane moves as the plan
    };
    for (const auto& c : cases) {
        KxVec3 p0{}, r{}, z{};
        Kxi_GetPartsOffset(desk, &p0, &r, &z);
        View().LastPressedPane = c.pane;
        MainWindow::DrawAreaPicture_KeyDown(c.pane, c.key, c.shift);
        KxVec3 p1{};
        Kxi_GetPartsOffset(desk, &p1, &r, &z);
        EXPECT_NEAR(p1.x - p0.x, c.dx * grid, 1e-3) << c.pane << " " << c.key;
        EXPECT_NEAR(p1.y - p0.y, c.dy * grid, 1e-3) << c.pane << " " << c.key;
        EXPECT_NEAR(p1.z - p0.z, c.dz * grid, 1e-3) << c.pane << " " << c.key;
    }
    EXPECT_EQ(Undo().UndoType(1), 3);

    // Alt with Left halves the size; a locked part does not move at all.
    KxVec3 p{}, r{}, z0{};
    Kxi_GetPartsOffset(desk, &p, &r, &z0);
    MainWindow::DrawAreaPicture_KeyDown(2, 37, 4);
    KxVec3 z1{};
    Kxi_GetPartsOffset(desk, &p, &r, &z1);
    EXPECT_NEAR(z1.x, z0.x * 0.5f, 1e-4);
    PRT_ALOC::SetHandleLock(1);
    KxVec3 before{};
    Kxi_GetPartsOffset(desk, &before, &r, &z1);
    MainWindow::DrawAreaPicture_KeyDown(2, 39, 0);
    Kxi_GetPartsOffset(desk, &p, &r, &z1);
    EXPECT_FLOAT_EQ(p.x, before.x);
}

// Which of the part's three switches the key uses: the first rule that applies, and a step whose
// switches are on but unused by the modifiers still writes its record.
TEST_F(ViewKeys, AnArrowOnAPartWithSomeSwitchOnMakesItsRecordEvenWhenNothingChanges) {
    float grid = 0;
    const int32_t desk = SelectDesk(grid);
    View().LastPressedPane = 2;
    const struct {
        const char* what;
        int32_t move, rotate, size;
        int16_t shift;
        bool recorded;
        float dx, scale;
    } cases[] = {
        {"scaling only, no Alt: a record, nothing changes", 0, 0, 7, 0, true, 0, 1},
        {"scaling only, Alt: half the size", 0, 0, 7, 4, true, 0, 0.5f},
        {"turning only, no Ctrl: a record, nothing changes", 0, 7, 0, 0, true, 0, 1},
        {"moving only, Ctrl: the move", 7, 0, 0, 2, true, 0.5f, 1},
        {"moving only, Alt: the move", 7, 0, 0, 4, true, 0.5f, 1},
        {"every switch off: no record", 0, 0, 0, 0, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetPartsHandleControlSW(desk, c.move, c.rotate, c.size);
        KxVec3 p0{}, r0{}, z0{};
        Kxi_GetPartsOffset(desk, &p0, &r0, &z0);
        const int32_t levels = Undo().UndoLevel();
        MainWindow::DrawAreaPicture_KeyDown(2, 39, c.shift);
        KxVec3 p1{}, r1{}, z1{};
        Kxi_GetPartsOffset(desk, &p1, &r1, &z1);
        EXPECT_EQ(Undo().UndoLevel() > levels, c.recorded);
        EXPECT_NEAR(p1.x - p0.x, c.dx * grid, 1e-3);
        EXPECT_NEAR(z1.x, z0.x * c.scale, 1e-4);
        EXPECT_FLOAT_EQ(r1.z, r0.z);
    }
}

int16_t Press(int16_t key, int16_t shift) {
    MainWindow::Form_KeyDown(key, shift);
    return key;
}
int16_t Release(int16_t key, int16_t shift) {
    MainWindow::Form_KeyUp(key, shift);
    return key;
}
bool SliderTimerOn() { return tessaline::MainWindowForm::Instance().SliderTimer->Enabled(); }
MenuItem& Item(const char* name, int16_t index = -1) {
    return MainWindow::Menu(QString::fromLatin1(name), index);
}

TEST_F(ViewKeys, WalkKeysAndSliderKeysByModifierAndModeAndAnyReleaseEndsThem) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Shell().WalkPlaybackActive = 0;
    const struct {
        int16_t key, shift, walk, slider;
    } cases[] = {
        {38, 0, 2, -1},  {104, 0, 2, -1}, {50, 0, 3, -1},  {37, 0, 8, -1},  {39, 0, 9, -1},
        {55, 0, 4, -1},  {105, 0, 5, -1}, {49, 0, 14, -1}, {99, 0, 15, -1}, {52, 0, 12, -1},
        {102, 0, 13, -1}, {52, 1, 8, -1}, {102, 1, 9, -1}, {100, 2, 8, -1}, {54, 2, 9, -1},
        {107, 0, -1, 6}, {109, 0, -1, 7}, {189, 0, -1, 7}, {187, 1, -1, 6}, {38, 2, -1, 0},
        {40, 2, -1, 1},  {38, 3, -1, 2},  {40, 3, -1, 3},  {65, 0, -1, -1},
    };
    for (const auto& c : cases) {
        const int16_t left = Press(c.key, c.shift);
        EXPECT_EQ(View().WalkKeyCode, c.walk) << c.key << "/" << c.shift;
        EXPECT_EQ(View().WalkKeyHeld, c.walk >= 0) << c.key << "/" << c.shift;
        EXPECT_EQ(View().SliderAction, c.slider) << c.key << "/" << c.shift;
        if (c.slider >= 0) {
            EXPECT_TRUE(SliderTimerOn()) << c.key << "/" << c.shift;
            EXPECT_EQ(tessaline::MainWindowForm::Instance().SliderTimer->Interval(), 50);
        }
        EXPECT_EQ(left == 0, c.walk >= 0 || c.slider >= 0) << "a taken key stops here";
        // The step threshold repeats more slowly while held; its release sets 50 ms again.
        tessaline::MainWindowForm::Instance().SliderTimer->SetInterval(250);
        Release(65, 0); // any release ends the walk step and the repeat
        EXPECT_EQ(tessaline::MainWindowForm::Instance().SliderTimer->Interval(), 50);
        EXPECT_EQ(View().WalkKeyCode, -1);
        EXPECT_FALSE(View().WalkKeyHeld);
        EXPECT_FALSE(SliderTimerOn());
    }
    // A playback walks by its path: the keys do not walk, and Shift+Ctrl+Up has no slider.
    Shell().WalkPlaybackActive = 1;
    Press(38, 0);
    EXPECT_EQ(View().WalkKeyCode, -1);
    Press(38, 3);
    EXPECT_EQ(View().SliderAction, -1);
    Shell().WalkPlaybackActive = 0;
    // Outside the walk the unmodified keys are the panes' own.
    Shell().CommandMode = CommandMode::Select;
    EXPECT_EQ(Press(38, 0), 38);
    EXPECT_EQ(View().WalkKeyCode, -1);
    // The slider keys of the line of sight also serve the camera mode.
    Shell().CommandMode = CommandMode::Idle;
    Press(38, 3);
    EXPECT_EQ(View().SliderAction, 2);
    Release(38, 3);
}

TEST_F(ViewKeys, WindowKeysOfTheOtherModesAndTheModifierFlags) {
    // Shift+Ctrl+Alt together is kept for the version dialog; the next key clears it.
    Press(65, 7);
    EXPECT_TRUE(Shell().LastKeyCtrlShiftAlt);
    Press(65, 0);
    EXPECT_FALSE(Shell().LastKeyCtrlShiftAlt);
    // The Ctrl key alone sets the window's Ctrl flag; any other key or its release clears it.
    Press(17, 2);
    EXPECT_NE(MainWindow::GetCtrlKedDownMode(), 0);
    Press(67, 2);
    EXPECT_EQ(MainWindow::GetCtrlKedDownMode(), 0);
    Press(17, 2);
    Release(17, 0);
    EXPECT_EQ(MainWindow::GetCtrlKedDownMode(), 0);

    // Ctrl+End counts the selected part's primitives in the status bar.
    const int32_t desk = AddBoxPart("机");
    CurrentSelection().SelectedPart = desk;
    Shell().CommandMode = CommandMode::PartSelected;
    Press(35, 2);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("ポリゴン数：") + QString::number(Kxi_GetPartsPrimitiveNum(desk)));

    // Shift+Ctrl+G switches the grid as its menu item does; a disabled item ignores the key.
    const bool grid = Item("GridModeMenu").Checked();
    Press(71, 3);
    EXPECT_NE(Item("GridModeMenu").Checked(), grid);
    Item("GridModeMenu").SetEnabled(false);
    Press(71, 3);
    EXPECT_NE(Item("GridModeMenu").Checked(), grid);
    Item("GridModeMenu").SetEnabled(true);

    // Ctrl and numpad + starts the zoom-in mode in the camera mode and in the others.
    for (CommandMode mode : {CommandMode::Idle, CommandMode::PartSelected}) {
        Shell().CommandMode = mode;
        Shell().BothViewMode = ZoomCameraMode::Off;
        Press(107, 2);
        EXPECT_EQ(Shell().BothViewMode, ZoomCameraMode::In) << mode;
        Press(109, 2);
        EXPECT_EQ(Shell().BothViewMode, ZoomCameraMode::Out) << mode;
    }
    Shell().BothViewMode = ZoomCameraMode::Off;
}

TEST_F(ViewKeys, EscapeLeavesOneThingAtATime) {
    const int32_t desk = AddBoxPart("机");
    auto& s = CurrentSelection();
    s.SelectedPart = desk;
    Kxi_SelectParts(desk);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    // Wall-hole mode first: the selection stays.
    MainWindow::OpenWindowMode_Click();
    ASSERT_TRUE(Item("OpenWindowMode").Checked());
    EXPECT_EQ(Release(27, 0), 0);
    EXPECT_FALSE(Item("OpenWindowMode").Checked());
    s.SelectedPart = desk;
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    ASSERT_TRUE(Item("DeselectMenu").Enabled());
    // Then the selection.
    Release(27, 0);
    EXPECT_EQ(s.SelectedPart, -1);
    // Video output takes the key for itself.
    Shell().CommandMode = CommandMode::VideoOutput;
    Release(27, 0);
    EXPECT_EQ(Shell().CommandMode, CommandMode::VideoOutput);
}

// Escape ends a shape being drawn, also with the material drag mode on; with nothing to end it
// leaves the view tools for the selection tool all the same.
TEST_F(ViewKeys, EscapeEndsAShapeCreationAndGoesBackToSelecting) {
    const QString cancelled = QStringLiteral("形状作成を中止しました");
    auto& mat = MaterialDrag();
    const bool saved = mat.ModeEnabled();
    for (const bool materialDrag : {true, false}) {
        SCOPED_TRACE(materialDrag);
        mat.SetModeEnabled(materialDrag);
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        QW_UICTL::SetStatusMessage(QStringLiteral("視点"));
        Release(27, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select) << "Escape is the way to the selection tool";

        Shapes().ModelCreateMethod = 1;
        MainWindow::ModelCreate_Click(4);
        ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
        Release(27, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), cancelled);
        EXPECT_EQ(CurrentSelection().ModelCreateIndex, -1);
    }
    mat.SetModeEnabled(saved);
}

TEST_F(ViewKeys, HomeFitsThePanesByModifierAsOneUndoStepEach) {
    const int32_t desk = AddBoxPart("机");
    (void)desk;
    Shell().CommandMode = CommandMode::Select;
    const struct {
        int16_t shift, type;
        bool plan, perspective;
    } cases[] = {{0, 14, true, true}, {1, 7, true, false}, {2, 6, false, true}};
    for (const auto& c : cases) {
        Kxi_SetUnitFactor(123.0f);
        KxVec3 eye{-90000, -90000, 5000}, dir{1, 0, 0};
        Kxi_SetView(0, 0, &eye, &dir, 50, 0, 1000, "現在の視点");
        const int32_t level = Undo().UndoLevel();
        Release(36, c.shift);
        EXPECT_EQ(UnitFactor() != 123.0f, c.plan) << c.shift;
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        EXPECT_EQ(e.x != -90000.0f, c.perspective) << c.shift;
        if (Undo().Enabled()) {
            EXPECT_EQ(Undo().UndoLevel(), level + 1) << c.shift;
            EXPECT_EQ(Undo().UndoType(1), c.type) << c.shift;
            EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("全体表示"));
        }
    }
    // Inside a command's record the fit joins it.
    const int32_t level = Undo().UndoLevel();
    Undo().BeginRecording(24, QStringLiteral("ナビ視点変更"), QStringLiteral("test"));
    MainWindow::AllViewMenu_CB(0, false, true);
    Undo().EndRecording();
    if (Undo().Enabled()) {
        EXPECT_EQ(Undo().UndoLevel(), level + 1);
    }
}

// The context menu's fit of one part: the panes it names are fitted to that part as one undo
// step, and the engine's selection is the selected part again afterwards.
TEST_F(ViewKeys, ViewWholeOfOnePartFitsTheNamedPanesAndKeepsTheSelection) {
    const int32_t desk = AddBoxPart("机");
    // A second part well away from the first, so that fitting to it moves the views.
    const int32_t shelf = AddBoxPart("棚");
    KxVec3 at{}, turn{}, scale{};
    Kxi_GetPartsOffset(shelf, &at, &turn, &scale);
    at = {50000, 40000, 0};
    Kxi_SetPartsOffset(shelf, &at, &turn, &scale);
    CurrentSelection().SelectedPart = desk;
    const struct {
        int16_t which;
        int32_t type;
        bool plan, perspective;
    } cases[] = {{1, 6, false, true}, {2, 7, true, false}, {0, 14, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        Kxi_SetUnitFactor(123.0f);
        KxVec3 eye{-90000, -90000, 5000}, dir{1, 0, 0};
        Kxi_SetView(0, 0, &eye, &dir, 50, 0, 1000, "現在の視点");
        Kxi_SelectParts(desk);
        KxVec3 deskMin{}, deskMax{}, a0{}, a1{}, a2{};
        ASSERT_EQ(Kxi_GetHandleInfo(&deskMin, &deskMax, &a0, &a1, &a2), 0);
        const int32_t level = Undo().UndoLevel();
        MainWindow::ViewWholePart(c.which, shelf);
        EXPECT_EQ(UnitFactor() != 123.0f, c.plan);
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        EXPECT_EQ(e.x != -90000.0f, c.perspective);
        KxVec3 lo{}, hi{};
        ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
        EXPECT_FLOAT_EQ(lo.x, deskMin.x);
        EXPECT_FLOAT_EQ(hi.x, deskMax.x);
        if (Undo().Enabled()) {
            EXPECT_EQ(Undo().UndoLevel(), level + 1);
            EXPECT_EQ(Undo().UndoType(1), c.type);
            EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("全体表示"));
        }
    }
    // Without a selected part the engine is left with none.
    CurrentSelection().SelectedPart = -1;
    MainWindow::ViewWholePart(1, shelf);
    KxVec3 lo{}, hi{}, a0{}, a1{}, a2{};
    EXPECT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), -1);
}

TEST_F(ViewKeys, FieldOfViewItemsParallelProjectionAndTheCaption) {
    KxVec3 eye{0, -5000, 1500}, dir{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir, 45, 0, 4000, "現在の視点");
    Kxi_SetProjectionMode(0, 0, 0);
    MainWindow::FovySelectMenu_Click(3);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(fov, 50);
    EXPECT_EQ(Item("FovyMenu").Caption(), QStringLiteral("望遠／広角(50.00°) (&N)"));
    if (Undo().Enabled()) {
        EXPECT_EQ(Undo().UndoType(1), 6);
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("望遠／広角"));
    }
    // 0°: the width seen at the target distance, once only.
    const int32_t level = Undo().UndoLevel();
    MainWindow::FovySelectMenuA_Click(0);
    MainWindow::FovySelectMenuA_Click(0);
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    if (Undo().Enabled()) {
        EXPECT_EQ(Undo().UndoLevel(), level + 1);
    }
    float w = 0, h = 0;
    Kxi_GetViewExtent(0, 0, &w, &h);
    EXPECT_NEAR(w, 2 * 4000 * std::tan(50 * 3.14159265358979 / 360), 1.0);
    EXPECT_EQ(Item("FovyMenu").Caption(), QStringLiteral("望遠／広角(0.00°) (&N)"));
    EXPECT_FALSE(Item("PerspectiveViewChange2", 1).Enabled());
    // The wheel in parallel projection narrows the width, never walks: two notches 1.4.
    SetRate("1.2");
    MainWindow::WheelOnPane(3, -240);
    float w2 = 0;
    Kxi_GetViewExtent(0, 0, &w2, &h);
    EXPECT_NEAR(w2, w * 1.4f, w * 1e-4f);
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(e.y, -5000);
    // An item of 30° to 120° brings the perspective back.
    MainWindow::FovySelectMenu_Click(10);
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 0);
    EXPECT_TRUE(Item("PerspectiveViewChange2", 1).Enabled());
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(fov, 120);
    // During a playback the caption follows but the camera does not.
    Shell().WalkPlaybackActive = 1;
    View().PlaybackFovyChanged = false;
    MainWindow::FovySelectMenu_Click(1);
    Shell().WalkPlaybackActive = 0;
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(fov, 120);
    EXPECT_TRUE(View().PlaybackFovyChanged);
    EXPECT_EQ(Item("FovyMenu").Caption(), QStringLiteral("望遠／広角(30.00°) (&N)"));
    // A dragged field of view is shown as the single it is, its last digit rounded half away
    // from zero: 60.015 is 60.01499938… as a double.
    const struct {
        float fovy;
        const char* caption;
    } shown[] = {{60.015f, "望遠／広角(60.02°) (&N)"},
                 {45.125f, "望遠／広角(45.13°) (&N)"},
                 {33.335f, "望遠／広角(33.34°) (&N)"},
                 {119.994f, "望遠／広角(119.99°) (&N)"}};
    for (const auto& c : shown) {
        float fovy = c.fovy;
        MainWindow::SetFovyMenuCaption(-1, 0, fovy);
        EXPECT_EQ(Item("FovyMenu").Caption(), QString::fromUtf8(c.caption)) << c.fovy;
    }
}

TEST_F(ViewKeys, PerspectiveCorrectionIsOneUndoStepAndTheUndoFollowsIt) {
    MainWindow::PersModeChange(0, 0);
    const int32_t level = Undo().UndoLevel();
    MainWindow::PersModeMenu_Click();
    EXPECT_EQ(View().PersCorrectMode, 1);
    EXPECT_TRUE(Item("PersModeMenu").Checked());
    EXPECT_EQ(Kxi_GetDrawOption(51), 1);
    // Button 56 shows the two-point pictures while the correction is on.
    auto* bar = MainWindow::Controls().MainToolBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->ItemPictures(56).size(), 4);
    EXPECT_TRUE(bar->ItemPictures(56)[0].endsWith(QStringLiteral("toolbar/Ht2st_0.bmp")));
    EXPECT_TRUE(bar->ItemPictures(56)[3].endsWith(QStringLiteral("toolbar/Ht2st_3.bmp")));
    MainWindow::PersModeSelect_CB(1, 0); // already on: no record
    if (!Undo().Enabled())
        return;
    EXPECT_EQ(Undo().UndoLevel(), level + 1);
    EXPECT_EQ(Undo().UndoType(1), 39);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("あおり補正"));
    MainWindow::UndoMenu_Click(0);
    EXPECT_EQ(View().PersCorrectMode, 0);
    EXPECT_FALSE(Item("PersModeMenu").Checked());
    EXPECT_EQ(Kxi_GetDrawOption(51), 0);
    EXPECT_TRUE(bar->ItemPictures(56)[0].endsWith(QStringLiteral("toolbar/Ht3st_0.bmp")));
}

TEST_F(ViewKeys, WallAndRoofModesFollowInMenusButtonsAndDrawTypes) {
    auto* bar = MainWindow::Controls().MainToolBar;
    ASSERT_NE(bar, nullptr);
    MainWindow::WallDispModeSelect_CB(0, 0);
    MainWindow::WallDispModeSubMenu_Click(2);
    EXPECT_EQ(View().WallDispMode, 2);
    EXPECT_TRUE(Item("WallDispModeSubMenu", 2).Checked());
    EXPECT_FALSE(Item("WallDispModeSubMenu", 0).Checked());
    ASSERT_EQ(bar->ItemPictures(35).size(), 4);
    EXPECT_TRUE(bar->ItemPictures(35)[0].endsWith(QStringLiteral("htnw_0.bmp")));
    EXPECT_TRUE(bar->ItemPictures(35)[3].endsWith(QStringLiteral("htnw_3.bmp")));
    MainWindow::WallDispModeSelect_CB(1, 0);
    EXPECT_TRUE(bar->ItemPictures(35)[0].endsWith(QStringLiteral("httw_0.bmp")));

    // Hidden roofs give the hidden-level parts (display group 4) draw type -7; translucent
    // gives them 0 again, as all shown does; other groups keep theirs.
    const int32_t roof = AddBoxPart("屋根");
    const int32_t desk = AddBoxPart("机");
    Kxi_SetPartsVisibleGroup(roof, 4);
    Kxi_SetPartsVisibleGroup(desk, 2);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
    const struct {
        RoofDisplay mode;
        int32_t roofType;
        const char* picture;
    } cases[] = {{RoofDisplay::Hidden, -7, "htnl_0.bmp"},
                 {RoofDisplay::Translucent, 0, "httl_0.bmp"},
                 {RoofDisplay::Hidden, -7, "htnl_0.bmp"},
                 {RoofDisplay::Shown, 0, "htfl_0.bmp"}};
    for (const auto& c : cases) {
        const int16_t index = StoredNumber(c.mode);
        MainWindow::PartsDispModeSelect_Click(index);
        int32_t type = 99, other = 99;
        Kxi_GetPartsDrawType(roof, &type);
        Kxi_GetPartsDrawType(desk, &other);
        EXPECT_EQ(type, c.roofType) << index;
        EXPECT_EQ(other, 0) << index;
        EXPECT_TRUE(Item("PartsDispModeSelect", index).Checked()) << index;
        EXPECT_TRUE(bar->ItemPictures(32)[0].endsWith(QString::fromLatin1(c.picture))) << index;
        EXPECT_EQ(View().PartsDispMode, c.mode);
    }
    // The fixtures' shapes off with hidden levels lets the engine's draw types of parts apply.
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Hidden, 0);
    Parts().CeilingFixtureDrawMode = 1;
    Item("PartsDispDrawType").SetChecked(true);
    MainWindow::PartsDispDrawType_Click();
    EXPECT_EQ(Parts().CeilingFixtureDrawMode, 0);
    EXPECT_FALSE(Item("PartsDispDrawType").Checked());
    MainWindow::PartsDispDrawType_Click();
    EXPECT_EQ(Parts().CeilingFixtureDrawMode, 1);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
}

// The mode buttons' pictures go through the picture loader: the wall button logs a damaged
// picture and still takes the others; the roof button has no trap, so its caller gets the error.
TEST_F(ViewKeys, ADamagedModeButtonPictureIsLoggedForTheWallsAndRaisedForTheRoofs) {
    auto* bar = MainWindow::Controls().MainToolBar;
    ASSERT_NE(bar, nullptr);
    MainWindow::WallDispModeSelect_CB(0, 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString toolbar = dir.filePath(QStringLiteral("bitmap/toolbar/"));
    ASSERT_TRUE(QDir().mkpath(toolbar));
    QImage good(8, 8, QImage::Format_RGB32);
    good.fill(Qt::gray);
    for (const char* prefix : {"htnw_", "htnl_"})
        for (int slot = 0; slot < 4; ++slot) {
            const QString file = toolbar + QString::fromLatin1(prefix) + QString::number(slot) +
                                 QStringLiteral(".bmp");
            if (slot > 0) {
                ASSERT_TRUE(good.save(file, "BMP"));
                continue;
            }
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("BM no picture here");
        }
    const QString programDir = KxRegist().ProgramDir();
    auto useProgramDir = [](const QString& folder) {
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", QFile::encodeName(folder).constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        KxRegist().SetRegPath(KxRegist().RegPath()); // read the folders again
    };
    useProgramDir(dir.path() + u'/');
    const QString log = dir.filePath(QStringLiteral("3dcr.log"));
    Shell().m_Logging = true;
    QW_MAIN::StartAppLog(log);
    EXPECT_NO_THROW(MainWindow::WallDispModeSelect_CB(2, 0));
    int32_t number = 0;
    try {
        MainWindow::PartsDispModeSelect_CB(RoofDisplay::Hidden, 0);
    } catch (const rt::Error& e) {
        number = e.Number();
    }
    Shell().m_Logging = false;
    useProgramDir(programDir);
    EXPECT_EQ(number, 481);
    EXPECT_FALSE(bar->PictureLoaded(35, 0));
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_TRUE(bar->PictureLoaded(35, slot)) << slot;
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString text = QString::fromStdString(acp::Decode(line.trimmed().toStdString()));
        if (text.startsWith(QStringLiteral("Mai_SetWallDispButtonImage")))
            lines << text.left(text.lastIndexOf(u','));
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("Mai_SetWallDispButtonImage check1"),
                                  QStringLiteral("Mai_SetWallDispButtonImage Error:ピクチャが不正です。")}));
    MainWindow::WallDispModeSelect_CB(0, 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
    EXPECT_EQ(bar->ItemPictures(35).value(0), programDir + QStringLiteral("bitmap/toolbar/htfw_0.bmp"));
}

// A view state taken whole gives camera, projection, extent and clipping back and leaves the
// window's display modes; only a state that names the display modes sets them, and nothing else.
TEST_F(ViewKeys, AViewStateGivesBackItsGroupsAndTheDisplayModesOnlyWhenNamed) {
    MainWindow::WallDispModeSelect_CB(0, 0);
    QW_MAIN::ViewState whole;
    ASSERT_TRUE(QW_MAIN::CaptureViewState(0, 0, whole));
    float width = 0, height = 0, nearClip = 0, farClip = 0;
    ASSERT_GE(Kxi_GetViewExtent(0, 0, &width, &height), 0);
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    const int32_t clipping = Kxi_GetClippingMode();
    Kxi_GetNearClip(1, &nearClip);
    Kxi_GetFarClip(1, &farClip);
    auto disturb = [&] {
        Kxi_SetProjectionMode(0, 0, 1 - projection);
        Kxi_SetViewExtent(0, 0, width + 500, height + 500);
        Kxi_SetFixedNearClip(nearClip + 7);
        Kxi_SetFixedFarClip(farClip + 900);
        Kxi_SetClippingMode(1 - clipping);
    };
    auto given = [&] {
        float w = 0, h = 0, n = 0, f = 0;
        Kxi_GetViewExtent(0, 0, &w, &h);
        Kxi_GetNearClip(1, &n);
        Kxi_GetFarClip(1, &f);
        return Kxi_GetProjectionMode(0, 0) == projection && w == width && h == height &&
               n == nearClip && f == farClip && Kxi_GetClippingMode() == clipping;
    };
    disturb();
    MainWindow::WallDispModeSelect_CB(2, 0);
    ASSERT_TRUE(QW_MAIN::ApplyViewState(0, 0, whole));
    EXPECT_TRUE(given());
    EXPECT_EQ(View().WallDispMode, 2) << "a whole state leaves the display modes";

    QW_MAIN::ViewState modes;
    modes.mask = 16;
    modes.wallDispMode = 0;
    modes.partsDispMode = 1;
    disturb();
    ASSERT_TRUE(QW_MAIN::ApplyViewState(0, 0, modes));
    EXPECT_EQ(View().WallDispMode, 0);
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Translucent);
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 1 - projection) << "only the display modes are set";
    EXPECT_EQ(Kxi_GetClippingMode(), 1 - clipping);
    ASSERT_TRUE(QW_MAIN::ApplyViewState(0, 0, whole));
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
}

TEST_F(ViewKeys, TheEffectsDialogRunsChangedTogglesAndKeepsTheSimulationCheck) {
    int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "PhongShadingAcceptable", 1);
    Kxi_RegCloseKey(key);
    Kxi_SetDrawOption(0x30000, 0);
    Kxi_SetDrawOption(0x30001, 0);
    Kxi_SetWhiteModelFlag(0);
    Item("WhiteModelModeMenu").SetChecked(false);
    const bool shaded = Item("ShadingModeMenu").Checked();
    // OK with the white model ticked and cataract level 3: one toggle, strength 153.
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* f = dynamic_cast<Env_SimForm*>(&d)) {
                f->Check(4).setChecked(true);
                f->Check(1).setEnabled(true);
                f->Check(1).setChecked(true);
                f->SliderStrength->SetValue(3);
                f->OKCmd_Click();
            }
            return d.result();
        });
        MainWindow::ShowDisplayEffectsDialog(1);
    }
    EXPECT_EQ(Kxi_GetWhiteModelFlag(), 1);
    EXPECT_TRUE(Item("WhiteModelModeMenu").Checked());
    EXPECT_EQ(Item("ShadingModeMenu").Checked(), shaded) << "an unchanged item is not toggled";
    EXPECT_EQ(Kxi_GetDrawOption(0x30001), 153);
    EXPECT_TRUE(Item("DispModeMenu", 6).Checked());
    // Cancel changes nothing, and the check still follows the values handed back.
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* f = dynamic_cast<Env_SimForm*>(&d))
                f->CancelCmd_Click();
            return d.result();
        });
        MainWindow::ShowDisplayEffectsDialog(1);
    }
    EXPECT_EQ(Kxi_GetWhiteModelFlag(), 1);
    EXPECT_TRUE(Item("DispModeMenu", 6).Checked());
    // The menu item with the simulation on switches it off.
    MainWindow::DispModeMenu_Click(6);
    EXPECT_EQ(Kxi_GetDrawOption(0x30001), 0);
    EXPECT_FALSE(Item("DispModeMenu", 6).Checked());
    MainWindow::WhiteModelModeMenu_Click();
    EXPECT_EQ(Kxi_GetWhiteModelFlag(), 0);
}

struct Shown {
    QStringList items; // caption, "-" for a separator; "(off)" and "(on)" marks appended
    int count = 0;
};

// Opens the panes' menu on the pane and answers it with the item whose text is `choose`.
Shown OpenPaneMenu(int16_t pane, const QString& choose = QString()) {
    Shown shown;
    ui::ScopedPopupMenuResponder responder([&](QMenu& menu, const QPoint&) -> QAction* {
        ++shown.count;
        QAction* picked = nullptr;
        for (QAction* a : menu.actions()) {
            if (!a->isVisible())
                continue;
            if (a->isSeparator()) {
                shown.items << QStringLiteral("-");
                continue;
            }
            QString t = a->text();
            if (!a->isEnabled())
                t += QStringLiteral("(off)");
            if (a->isChecked())
                t += QStringLiteral("(on)");
            shown.items << t;
            if (a->text() == choose)
                picked = a;
        }
        return picked;
    });
    MainWindow::Mai_PopupMenu(pane);
    return shown;
}

TEST_F(ViewKeys, ThePaneMenuByKindAndTheCommandsItRuns) {
    // Far from the model: no room and no part with motions under the pointer.
    View().LastX = 2;
    View().LastY = 2;
    Shell().CommandMode = CommandMode::Select;
    Item("PasteMenu").SetEnabled(false);
    Shown none = OpenPaneMenu(2);
    EXPECT_EQ(none.items, (QStringList{"貼り付け(&P)(off)", "-", "全体を表示(&W)", "ここに視線を移動(&V)",
                                       "-", "このメニューを閉じる(&Z)"}));
    // Shape creation by mouse without a shape: the same menu; other modes show none.
    Shell().CommandMode = CommandMode::ShapeDrawing;
    EXPECT_EQ(OpenPaneMenu(2).items, none.items);
    for (CommandMode mode :
         {CommandMode::LightDialog, CommandMode::PickResult, CommandMode::WalkThrough}) {
        Shell().CommandMode = mode;
        EXPECT_EQ(OpenPaneMenu(2).count, 0) << mode;
    }

    // A locked part: the turns are greyed and the lock is ticked; not the top level: no lights.
    const int32_t desk = AddBoxPart("机");
    auto& s = CurrentSelection();
    s.SelectedPart = desk;
    Kxi_SelectParts(desk);
    Shell().CommandMode = CommandMode::PartSelected;
    PRT_ALOC::SetHandleLock(1);
    Shown part = OpenPaneMenu(2);
    ASSERT_EQ(part.items.size(), 34); // no room under the pointer: no room items
    EXPECT_EQ(part.items[6], QStringLiteral("右90度回転(&R)(off)"));
    EXPECT_EQ(part.items[7], QStringLiteral("左90度回転(&L)(off)"));
    EXPECT_TRUE(part.items.contains(QStringLiteral("ロック(&L)(on)")));
    EXPECT_TRUE(part.items.contains(QStringLiteral("建具を開閉する(動作途中で止める)(&K)...(off)")));
    EXPECT_EQ(part.items[25], QStringLiteral("                                  手前へ(Ｙ軸－)"));
    EXPECT_EQ(part.items.last(), QStringLiteral("このメニューを閉じる(&Z)"));
    // Its lock item unlocks the part.
    OpenPaneMenu(2, QStringLiteral("ロック(&L)"));
    EXPECT_EQ(PRT_ALOC::IsPartsLocked(), 0);
    Shown unlocked = OpenPaneMenu(2);
    EXPECT_EQ(unlocked.items[6], QStringLiteral("右90度回転(&R)"));

    // "全体を表示(&W)" fits the perspective pane from there, the orthographic panes elsewhere.
    const struct {
        int16_t pane, type;
    } fits[] = {{3, 6}, {2, 7}};
    for (const auto& f : fits) {
        OpenPaneMenu(f.pane, QStringLiteral("全体を表示(&W)"));
        if (Undo().Enabled()) {
            EXPECT_EQ(Undo().UndoType(1), f.type) << f.pane;
        }
        EXPECT_EQ(s.SelectedPart, desk) << "the selection stays";
    }
}

TEST_F(ViewKeys, CompassNamingFollowsTheNorthDirectionAndCarriesTheElevationOver) {
    auto caption = [](const char* name, int16_t i) {
        return MainWindow::Menu(QString::fromLatin1(name), i).Caption();
    };
    // A filled viewpoint list is rebuilt with the naming the model itself calls for; the naming
    // is set by hand here, so the list the new document filled is emptied.
    MainWindow::Controls().MainToolBar->ComboClear(MainWindow::kViewComboItem);
    View().NorthAngle = 0;
    MainWindow::ChangeViewMenuCaption(PaneNaming::TopAndFront);
    // North only, in compass naming, becomes the back elevation in top and front naming.
    View().DirectionMode = PaneNaming::Compass;
    MainWindow::ChangeViewMenuCaption(PaneNaming::Compass);
    EXPECT_EQ(caption("ImageWriteMenu", 1), QStringLiteral("平面図(&T)"));
    EXPECT_EQ(caption("CopyClipboard", 5), QStringLiteral("北立面図(&N)"));
    EXPECT_EQ(caption("FixedViewMenu", 3), QStringLiteral("東側から(&E)"));
    EXPECT_EQ(caption("SplitAMenu", 7), QStringLiteral("北立面図のみ(&N)"));
    EXPECT_EQ(caption("SplitBMenu", 0), QStringLiteral("四面図左下に南立面図を表示(&G)"));
    EXPECT_EQ(MainWindow::Controls().ViewBar(5).ItemTip(0), QStringLiteral("南立面図を表示"));
    for (int16_t i = 0; i <= 7; ++i)
        Item("SplitAMenu", i).SetChecked(i == 7);
    View().DirectionMode = PaneNaming::TopAndFront;
    MainWindow::ChangeViewMenuCaption(PaneNaming::TopAndFront);
    EXPECT_TRUE(Item("SplitAMenu", 5).Checked());
    EXPECT_FALSE(Item("SplitAMenu", 7).Checked());
    EXPECT_EQ(caption("SplitAMenu", 5), QStringLiteral("背面図のみ(&W)"));
    EXPECT_EQ(caption("ImageWriteMenu", 1), QStringLiteral("上面図(&T)"));
    EXPECT_EQ(MainWindow::Controls().ViewBar(5).ItemTip(1), QStringLiteral("背面図を表示"));
    // North at 90: the front shows the east; the menus name the sides by it.
    View().NorthAngle = 90;
    View().DirectionMode = PaneNaming::Compass;
    MainWindow::ChangeViewMenuCaption(PaneNaming::Compass);
    EXPECT_EQ(caption("SplitBMenu", 0), QStringLiteral("四面図左下に東立面図を表示(&G)"));
    EXPECT_EQ(MainWindow::Controls().ViewBar(6).ItemTip(0), QStringLiteral("南立面図を表示"));
    EXPECT_TRUE(MainWindow::Controls().ViewBar(6).ItemPictures(0)[0].endsWith(
        QStringLiteral("S4SOUT_0.bmp")));
    // The back elevation checked before now names the west.
    EXPECT_TRUE(Item("SplitAMenu", 5).Checked());
    View().NorthAngle = 0;
    View().DirectionMode = PaneNaming::TopAndFront;
    MainWindow::ChangeViewMenuCaption(PaneNaming::TopAndFront);
}

// The compass naming is for a whole model of several floors, or for a level part with its layer
// switch on that the floor-plan program marked as its own; any other level part, a plain part
// above all, keeps the top and front naming.
TEST_F(ViewKeys, TheNamingModeFollowsTheFloorListAndTheMarkedLevelPart) {
    QComboBox* floors = MainWindow::form().AllocateCombo;
    ASSERT_NE(floors, nullptr);
    const QStringList keptFloors = [floors] {
        QStringList l;
        for (int i = 0; i < floors->count(); ++i)
            l << floors->itemText(i);
        return l;
    }();
    const PaneNaming keptNaming = View().DirectionMode;
    int32_t keptSwitch = 0;
    Kxi_GetPartsLayerDispSW(0, &keptSwitch);
    const int32_t plain = AddBoxPart("plain"), marked = AddBoxPart("marked"),
                  other = AddBoxPart("other");
    Kxi_SetWorkPartsID(marked, 0x10000000 | 3, 0);
    Kxi_SetWorkPartsID(other, 5, 0);
    const struct Case {
        const char* what;
        int32_t part, layerSwitch, floorEntries;
        PaneNaming naming;
    } cases[] = {
        {"whole model of two floors", 0, 0, 2, PaneNaming::Compass},
        {"whole model of one floor", 0, 0, 1, PaneNaming::TopAndFront},
        {"marked level part, layers on", marked, 1, 1, PaneNaming::Compass},
        {"marked level part, layers off", marked, 0, 1, PaneNaming::TopAndFront},
        {"level part that is no work part", plain, 1, 2, PaneNaming::TopAndFront},
        {"work part without the mark", other, 1, 1, PaneNaming::TopAndFront},
    };
    for (const Case& c : cases) {
        floors->clear();
        for (int i = 0; i < c.floorEntries; ++i)
            floors->addItem(QString::number(i));
        Kxi_SetPartsLayerDispSW(c.part, c.layerSwitch);
        View().DirectionMode = c.naming == PaneNaming::Compass ? PaneNaming::TopAndFront
                                                               : PaneNaming::Compass;
        int32_t level = c.part;
        MainWindow::SetDirectionMode(level);
        EXPECT_EQ(View().DirectionMode, c.naming) << c.what;
    }
    Kxi_SetPartsLayerDispSW(0, keptSwitch);
    floors->clear();
    floors->addItems(keptFloors);
    View().DirectionMode = keptNaming;
    for (int32_t p : {plain, marked, other})
        Kxi_DeleteParts(p);
}

// The palette's current item names `name` in `folder` (a model file).
void PaletteItemIs(const QString& folder, const QString& name) {
    // The parts palette the start shows, over a library of one folder, lists the item.
    const QString library = folder + QStringLiteral("library");
    ASSERT_TRUE(QDir().mkpath(library + QStringLiteral("/01家具")));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "PartsLibDir0", QFile::encodeName(library).constData());
    Kxi_RegCloseKey(key);
    Materials().TabsBuilt[2] = false;
    MainWindow::SelectPaletteMode(PaletteRequest::Parts);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    PaletteClass& m = MainWindow::PaletteModel();
    m.SetCurFileNum(1);
    m.SetCurFileName(0, name);
    m.SetCurFilePathNo(0, -1);
    m.SetCurAbsolutePath(0, folder);
    m.SetCurFileFormat(0, 1);
    Dragdrop().m_PaletteItem = 0;
}

TEST_F(ViewKeys, ReplacementKeepsThePlaceFlagsAndGroupAndUndoBringsTheOldPartBack) {
    const QString folder = work + QStringLiteral("/");
    // The library part: a box of another size, saved on its own.
    const int32_t source = AddBoxPart("source");
    const QByteArray file = QFile::encodeName(folder + QStringLiteral("chair.k3d"));
    ASSERT_EQ(Kxi_SaveFile(source, file.constData(), "", 0, 0), 0);
    Kxi_DeleteParts(source);
    QFile broken(folder + QStringLiteral("broken.k3d"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a model");
    broken.close();

    const int32_t desk = AddBoxPart("机");
    const KxVec3 at{1234, -567, 89}, turn{0, 0, 30}, size{1.5f, 0.5f, 2};
    Kxi_SetPartsOffset(desk, &at, &turn, &size);
    Kxi_SetPartsVisibleGroup(desk, 3);
    Kxi_SetWorkPartsID(desk, 77, 5);
    auto& s = CurrentSelection();
    const int children = Kxi_GetChildPartsNum(0);

    // A file that is no model: the record is cancelled and the old part stays selected.
    s.SelectedPart = desk;
    PaletteItemIs(work, QStringLiteral("broken.k3d"));
    const int32_t level = Undo().UndoLevel();
    QString itemFolder, itemName;
    MainWindow::Mai_ChangeParts(itemFolder, itemName);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), children);
    EXPECT_EQ(s.SelectedPart, desk);
    EXPECT_EQ(Kxi_CheckPartsIndex(desk), 0);
    EXPECT_EQ(Undo().UndoLevel(), level);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("読み込みに失敗しました"));

    // A locked part kept by No: the new part does not stay beside it.
    s.SelectedPart = desk;
    PaletteItemIs(work, QStringLiteral("chair.k3d"));
    PRT_ALOC::SetHandleLock(1);
    {
        int asked = 0;
        platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest&) {
            ++asked;
            return platform::IDNO;
        });
        MainWindow::Mai_ChangeParts(itemFolder, itemName);
        EXPECT_EQ(asked, 1);
    }
    EXPECT_EQ(Kxi_GetChildPartsNum(0), children);
    EXPECT_EQ(Kxi_CheckPartsIndex(desk), 0);
    EXPECT_EQ(Undo().UndoLevel(), level);
    s.SelectedPart = desk;
    PRT_ALOC::SetHandleLock(0);

    // The two arguments come back as the palette's current item.
    itemFolder = QStringLiteral("unread/");
    itemName = QStringLiteral("unread.k3d");
    MainWindow::Mai_ChangeParts(itemFolder, itemName);
    EXPECT_EQ(itemName, QStringLiteral("chair.k3d"));
    EXPECT_TRUE(QDir(itemFolder).exists(QStringLiteral("chair.k3d"))) << itemFolder.toStdString();
    const int32_t chair = s.SelectedPart;
    ASSERT_NE(chair, desk);
    ASSERT_GE(chair, 0);
    EXPECT_NE(Kxi_CheckPartsIndex(desk), 0) << "the old part is gone";
    EXPECT_EQ(Kxi_GetChildPartsNum(0), children);
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(chair, &p, &r, &z);
    EXPECT_FLOAT_EQ(p.x, at.x);
    EXPECT_FLOAT_EQ(p.y, at.y);
    EXPECT_FLOAT_EQ(r.z, turn.z);
    EXPECT_FLOAT_EQ(z.x, size.x);
    int32_t group = -1, reserved = 0, id = 0, flags = 0;
    Kxi_GetPartsVisibleGroup(chair, &group, &reserved);
    EXPECT_EQ(group, 3);
    Kxi_GetWorkPartsID(chair, &id, &flags);
    EXPECT_EQ(flags, 5);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(chair, name);
    EXPECT_STREQ(name, "chair");
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    if (Undo().Enabled()) {
        EXPECT_EQ(Undo().UndoLevel(), level + 1);
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("パーツ入れ替え"));
        MainWindow::UndoMenu_Click(0);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), children);
        EXPECT_NE(Kxi_CheckPartsIndex(chair), 0) << "the new part went with the undo";
    }
}

TEST_F(ViewKeys, TheDisplayGroupOfALibraryPartComesFromItsFolder) {
    const int32_t part = AddBoxPart("部品");
    const QString data = KxRegist().DataDir();
    ASSERT_FALSE(data.isEmpty());
    const struct {
        const char* sub;
        int32_t group;
    } cases[] = {{"PARTS/Door/a.k3d", 0}, {"PARTS/Window/a.k3d", 0}, {"PARTS/Stairs/a.k3d", 0},
                 {"PARTS/Zore/a.k3d", 2},  {"PARTS/Tenjo/a.k3d", 4},  {"elsewhere/a.k3d", 2}};
    for (const auto& c : cases) {
        MainWindow::SetPartsVisibleGroupFromPath(
            part, (QString::fromLatin1(c.sub).startsWith(QStringLiteral("PARTS")) ? data
                                                                                 : QStringLiteral("/tmp/"))
                      + QString::fromLatin1(c.sub));
        int32_t group = -1, reserved = 0;
        Kxi_GetPartsVisibleGroup(part, &group, &reserved);
        EXPECT_EQ(group, c.group) << c.sub;
    }
}

TEST_F(ViewKeys, GridAndGuideGridModes) {
    auto& engine = view::Engine();
    engine.SetGridMode(11);
    Item("GridModeMenu").SetChecked(true);
    Item("GuideGridModeMenu").SetChecked(true);
    MainWindow::GridModeMenu_Click();
    EXPECT_EQ(engine.GetGridMode(), 1) << "off hides the grid and the guide grid";
    MainWindow::GuideGridModeMenu_Click(); // checked before: the guide goes off (stays off)
    EXPECT_EQ(engine.GetGridMode(), 1);
    MainWindow::GuideGridModeMenu_Click();
    EXPECT_EQ(engine.GetGridMode(), 9) << "the guide grid alone, with snapping";
    MainWindow::GridModeMenu_Click();
    EXPECT_EQ(engine.GetGridMode(), 11);
    EXPECT_EQ(RegLong("Environment", "GridMode"), 11);
}

TEST_F(ViewKeys, ARightClickInTheWalkTurnsTowardThePointAsAWarp) {
    KxVec3 eye{0, -5000, 1500}, dir{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 4000, "現在の視点");
    Animation().WarpInProgress = 0;
    View().PressX = View().LastX = 10;
    View().PressY = View().LastY = 10;
    MainWindow::Mai_SetSelectPartsDirection();
    ASSERT_EQ(Animation().WarpInProgress, 1);
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(3, 10, 10, &p);
    const auto& to = Animation().WarpToDirection;
    const double len = std::hypot(p.x - eye.x, p.y - eye.y, p.z - eye.z);
    EXPECT_NEAR(to.x, (p.x - eye.x) / len, 1e-4);
    EXPECT_NEAR(to.z, (p.z - eye.z) / len, 1e-4);
    EXPECT_FLOAT_EQ(Animation().WarpToEye.y, -5000) << "the eye stays";
    EXPECT_FLOAT_EQ(Animation().WarpFromDirection.y, 1);
    Animation().WarpInProgress = 0;
}

// Alt with an arrow scales a selected shape only while every side stays at least the smallest
// size of the display unit: in metres a 1.5 m box halves, in millimetres a 0.15 mm one stays.
TEST_F(ViewKeys, AltArrowScalesAShapeDownToTheSmallestSizeOfTheUnit) {
    const int32_t part = AddBoxPart("箱");
    const int32_t model = Kxi_GetPartsModelIndex(part);
    ASSERT_GE(model, 0);
    auto& s = CurrentSelection();
    s.ShapeModel = model;
    s.ShapeNumber = 0;
    Shell().CommandMode = CommandMode::ShapeSelected;
    const float keep = Shell().UnitStep;
    struct Case {
        float unitStep, side;
        bool scales;
    };
    for (const Case k : {Case{0.0001f, 1.5f, true}, Case{0.1f, 0.15f, false}}) {
        Shell().UnitStep = k.unitStep;
        const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{k.side, k.side, k.side};
        Kxi_SetShapeOffset(model, 0, &pos, &rot, &size);
        View().LastPressedPane = 2;
        MainWindow::DrawAreaPicture_KeyDown(2, 40, 4);
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(model, 0, &p, &r, &z);
        EXPECT_NEAR(z.x, k.scales ? k.side / 2 : k.side, 1e-6) << k.unitStep;
        EXPECT_EQ(Undo().UndoType(1), 3) << "the record is written either way";
    }
    Shell().UnitStep = keep;
}

// A keyboard step keeps the whole offset before it as the drag start (position, rotation and
// size), which the wall-opening fit and the next drag work from.
TEST_F(ViewKeys, AnArrowStepKeepsTheWholeOffsetBeforeItAsTheDragStart) {
    const int32_t desk = AddBoxPart("机");
    const KxVec3 at{100, 200, 0}, turn{0, 0, 30}, size{2, 3, 4};
    Kxi_SetPartsOffset(desk, &at, &turn, &size);
    auto& s = CurrentSelection();
    s.SelectedPart = desk;
    Kxi_SelectParts(desk);
    Shell().CommandMode = CommandMode::PartSelected;
    s.DragStartRotation = {99, 99, 99};
    s.DragStartSize = {99, 99, 99};
    View().LastPressedPane = 2;
    MainWindow::DrawAreaPicture_KeyDown(2, 39, 0);
    EXPECT_FLOAT_EQ(Parts().DragStartPosition.x, 100);
    EXPECT_FLOAT_EQ(s.DragStartRotation.z, 30);
    EXPECT_FLOAT_EQ(s.DragStartRotation.x, 0);
    EXPECT_FLOAT_EQ(s.DragStartSize.x, 2);
    EXPECT_FLOAT_EQ(s.DragStartSize.z, 4);
}

} // namespace
