// The level and floor lists and the floor tab strip over a model with floor-plan work parts:
// floor names become their display names and fill the floor tables, the strip shows the floors
// from the top down with gaps before the storeys, and a tab, marked or not, makes its floor the
// placement layer when clicked.
#include "MainWindowFixture.h"

#include "animation/AnimationState.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_editcmds.h"
#include "shell/ShellState.h"
#include "shell/MainWindow_controls.h"
#include "shell/UndoInfo.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>

#include <QSet>
#include <QTest>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

int32_t Part(const char* name, bool listed = true) {
    const int32_t p = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(p, name);
    Kxi_SetPartsLayerDispSW(p, listed ? 1 : 0);
    return p;
}

// The floor-plan house's two floors, the upper one raised by `height`, and the part the
// floor-plan program keeps; returns the upper floor.
int32_t FloorPlanHouse(float height) {
    Part("1階インテリア");
    const int32_t upstairs = Part("▼2階インテリア");
    if (height != 0) {
        const KxVec3 up{0, 0, height}, none{0, 0, 0}, one{1, 1, 1};
        Kxi_SetPartsOffset(upstairs, &up, &none, &one);
    }
    Kxi_SetWizard(Kxi_CreateChildParts(0), 2, "間取り", "", "");
    return upstairs;
}

QStringList Captions() {
    QStringList list;
    const controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        list << strip.TabCaption(t);
    return list;
}

TEST_F(LoadedMainWindow, FloorListsAndTabsFromFloorPlanParts) {
    const int32_t exterior = Part("▼エクステリア部品");
    const int32_t wall1 = Part("1階外壁");
    const int32_t floor1 = Part("1階インテリア");
    const int32_t floor2 = Part("▼2階インテリア");
    const int32_t base = Part("基礎");
    const int32_t cellar = Part("地下外壁");
    Part("　隠し"); // a blank-led name stays out of the floor list
    Part("未表示", false);

    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    QStringList floorTexts;
    for (const auto& e : Ui().AllocateCombo.entries)
        floorTexts << e.text;
    EXPECT_EQ(floorTexts, (QStringList{"▼エクステリア", "エクステリア部品", "１階外壁", "　１階　", "　２階　",
                                       "　敷地　", "地下外壁"}));
    EXPECT_EQ(Ui().FloorExteriorParts[1], wall1);
    EXPECT_EQ(Ui().FloorInteriorParts[1], floor1);
    EXPECT_EQ(Ui().FloorInteriorParts[2], floor2);
    EXPECT_EQ(Ui().FloorExteriorParts[0], cellar);
    EXPECT_EQ(Ui().SitePart, base);
    EXPECT_EQ(Ui().FloorRoofParts[1], -1);
    EXPECT_EQ(Ui().PartsLayerCombo.entries.size(), 8u); // the top level and seven listed

    // The whole house first, then the list from its end back, a gap before each storey.
    EXPECT_EQ(Captions(), (QStringList{"　全体　", "地下外壁", "　敷地　", "", "　２階　", "", "　１階　",
                                       "１階外壁", "エクステリア部品"}));
    EXPECT_EQ(Ui().FloorTabMap, (std::vector<int16_t>{0, 6, 5, -1, 4, -1, 3, 2, 1}));

    // A click on the second storey's tab makes its floor the placement layer.
    MainWindow::FloorTab_TabClick(4);
    EXPECT_EQ(CurrentSelection().LayerPart, floor2);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    EXPECT_EQ(Ui().AllocateCombo.current, 4);
    // The same entry again changes nothing.
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(4), 0);
    // A gap is no floor.
    EXPECT_EQ(QW_UICTL::FloorTabToComboIndex(3), -1);

    // Storey marks: every storey and the basement interior, the first storey chosen.
    QW_UICTL::MarkFloorTabs(QStringLiteral("*階　"), false);
    const controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    EXPECT_EQ(strip.ItemState(4), 2);
    EXPECT_EQ(strip.ItemState(6), 2);
    EXPECT_EQ(strip.ItemState(1), 0);
    // A marked tab still takes the mouse.
    controls::Tab3DCR3& clickable = *MainWindow::Controls().FloorTab;
    QTest::mouseClick(&clickable, Qt::LeftButton, {}, clickable.TabRect(6).center());
    EXPECT_EQ(Ui().AllocateCombo.current, 3);

    // In level list mode the tabs are the level list itself, without gaps.
    Ui().PartsLayerMode = 0;
    QW_UICTL::RefreshLayerCombo();
    EXPECT_EQ(Captions().size(), 8);
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(2), 1);
    EXPECT_EQ(CurrentSelection().LevelPart, wall1);
    EXPECT_EQ(CurrentSelection().LayerPart, wall1);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    // Every level tab is marked, and the mouse chooses among them.
    EXPECT_EQ(clickable.ItemState(0), 2);
    QTest::mouseClick(&clickable, Qt::LeftButton, {}, clickable.TabRect(0).center());
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    (void)exterior;
}

// Every item of the rebuilt strip, gaps too, takes the strip's item style; a storey mark takes a
// tab into the group of the first storey its caption names.
TEST_F(LoadedMainWindow, FloorTabsTakeTheItemStyleAndAStoreyGroupByItsFirstNumber) {
    FloorPlanHouse(0);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    const QStringList captions = Captions();
    ASSERT_TRUE(captions.contains(QString()));
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        EXPECT_EQ(strip.TabDrawSetting(t), (controls::Tab3DCR3::DrawSetting{false, 0xFFFFFF, 0}))
            << captions.at(t).toStdString();
    const auto upper = int16_t(captions.indexOf(QStringLiteral("　２階　")));
    const auto lower = int16_t(captions.indexOf(QStringLiteral("　１階　")));
    ASSERT_GE(upper, 0);
    ASSERT_GE(lower, 0);
    // A tab that names the second storey before the third belongs with the second: with the
    // second storey's tab current, the mark chooses the later tab of that group.
    strip.SetTabCaption(lower, QStringLiteral("　２階３階　"));
    strip.SelectTab(upper);
    ASSERT_EQ(Ui().AllocateCombo.current, QW_UICTL::FloorTabToComboIndex(upper));
    QW_UICTL::MarkFloorTabs(QStringLiteral("*階　"), true);
    EXPECT_EQ(Ui().AllocateCombo.current, QW_UICTL::FloorTabToComboIndex(lower));
    // A pattern that takes every caption takes the gaps' empty ones too.
    QW_UICTL::MarkFloorTabs(QStringLiteral("*"), false);
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        EXPECT_EQ(strip.ItemState(t), 2) << t;
    Ui().PartsLayerMode = 0;
}

// A floor tab chosen while the navigation is shown and follows the view fits the whole model
// into every pane without an undo step; a view the navigation changed itself is only redrawn.
TEST_F(LoadedMainWindow, AFloorTabFitsAllPanesWhenTheNavigationFollowsTheView) {
    Part("1階インテリア");
    Part("▼2階インテリア");
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(Part("箱"), model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 at{0, 0, 0}, rot{0, 0, 0}, size{3000, 2000, 2400};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_FixShape(model, shape);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    const int16_t first = int16_t(Captions().indexOf(QStringLiteral("　１階　")));
    const int16_t second = int16_t(Captions().indexOf(QStringLiteral("　２階　")));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    MainWindowForm::Instance().show();
    MainWindow::Controls().NaviBase->show();
    NaviInfo().SetLinkWithNavi(1, 1);
    auto farAway = [] {
        const KxVec3 e{90000, 90000, 90000}, d{-1, -1, -1};
        Kxi_SetView(0, 0, &e, &d, 60.0f, 0, 1000, nullptr);
    };
    auto eyeX = [] {
        KxVec3 e{}, d{};
        float f = 0, b = 0, dist = 0;
        char name[512] = {};
        Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
        return e.x;
    };
    struct Case {
        int16_t tab;
        bool naviChanged, fitted;
    } cases[] = {{second, false, true}, {first, true, false}};
    for (const Case& c : cases) {
        farAway();
        NaviInfo().SetNaviViewChanged(c.naviChanged);
        const int32_t steps = Undo().UndoLevel();
        MainWindow::FloorTab_TabClick(c.tab);
        EXPECT_EQ(eyeX() < 90000, c.fitted) << c.tab;
        EXPECT_EQ(Undo().UndoLevel(), steps) << "no undo step of its own";
    }
}

// In the floor-plan house a floor tab chosen while walking carries the walker onto that floor in
// a glide at walking pace, the sensors checked at the eye it is carried to.
TEST_F(LoadedMainWindow, AFloorTabWhileWalkingGlidesTheWalkerOntoThatFloor) {
    const int32_t upstairs = FloorPlanHouse(2800);
    ASSERT_GT(Kxi_GetWizardPartsNumEx(2), 0);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    const int16_t second = int16_t(Captions().indexOf(QStringLiteral("　２階　")));
    ASSERT_GE(second, 0);
    const CommandMode before = Shell().CommandMode;
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WarpInProgress = 0;
    Animation().WarpStartTime = -1;
    MainWindow::FloorTab_TabClick(second);
    Shell().CommandMode = before;
    EXPECT_EQ(Ui().WalkFloorPart, upstairs);
    EXPECT_EQ(Animation().WarpInProgress, 1) << "the glide is under way";
    EXPECT_GE(Animation().WarpStartTime, 0);
    EXPECT_EQ(Animation().TouchDownWarp, 0) << "at walking pace, not the touch-down's own";
    EXPECT_EQ(Animation().SensorReset, 0);
    float tall = 0;
    Kxi_GetTall(&tall);
    EXPECT_NEAR(Animation().WarpToEye.z, 2800 + tall, 1);
    Animation().WarpInProgress = 0;
    Ui().PartsLayerMode = 0;
}

// Making a floor current from code chooses its tab, and the tab's own handler runs: while walking
// the floor-plan house it carries the walker onto that floor; otherwise it finds the entry already
// current and leaves the level and the placement layer as they were.
TEST_F(LoadedMainWindow, MakingAFloorCurrentFromCodeRunsItsTabHandler) {
    const int32_t upstairs = FloorPlanHouse(2800);
    ASSERT_GT(Kxi_GetWizardPartsNumEx(2), 0);
    Ui().PartsLayerMode = 1;
    const CommandMode before = Shell().CommandMode;
    for (const bool walking : {true, false}) {
        QW_UICTL::RefreshLayerCombo();
        QW_UICTL::SelectLayerComboItem(0);
        ASSERT_EQ(CurrentSelection().LayerPart, 0);
        Shell().CommandMode = walking ? CommandMode::WalkThrough : before;
        Animation().WarpInProgress = 0;
        Ui().WalkFloorPart = 0;
        QW_UICTL::SelectAllocateFloor(upstairs);
        Shell().CommandMode = before;
        const int entry = Ui().AllocateCombo.Find(upstairs);
        EXPECT_EQ(Ui().AllocateCombo.current, entry) << walking;
        EXPECT_EQ(MainWindow::Controls().FloorTab->SelectedTab(),
                  QW_UICTL::ComboIndexToFloorTab(int16_t(entry)))
            << walking;
        EXPECT_EQ(Ui().WalkFloorPart, walking ? upstairs : 0) << walking;
        EXPECT_EQ(Animation().WarpInProgress, walking ? 1 : 0) << walking;
        EXPECT_EQ(CurrentSelection().LayerPart, 0) << walking;
        EXPECT_EQ(CurrentSelection().LevelPart, 0) << walking;
        EXPECT_FALSE(Ui().FloorTabSelecting);
    }
    Animation().WarpInProgress = 0;
    Ui().PartsLayerMode = 0;
}

// The strip is rebuilt and its tab chosen again whenever the model's parts change (a refresh from
// the command channel or the tree, a deletion, an undo), and in the floor list mode the floor of
// the placement layer is chosen again; those choices made by the program are no tab chosen by the
// user: perspective correction stays on, no undo step of its own is added, and an undo leaves its
// step to redo, in either list mode.
TEST_F(LoadedMainWindow, RebuildingTheStripFromCodeLeavesPerspectiveCorrectionAndTheUndoSteps) {
    Part("1階インテリア");
    Part("▼2階インテリア");
    for (const int16_t mode : {int16_t(1), int16_t(0)}) {
        Ui().PartsLayerMode = mode;
        QW_UICTL::RefreshLayerCombo();
        MainWindow::PersModeSelect_CB(1, 0);
        ASSERT_EQ(View().PersCorrectMode, 1);
        int32_t steps = Undo().UndoLevel();
        QW_UICTL::RefreshLayerCombo();
        EXPECT_EQ(View().PersCorrectMode, 1) << mode;
        EXPECT_EQ(Undo().UndoLevel(), steps) << mode;

        // A part deleted and the deletion undone.
        const int32_t shelf = Part("棚");
        QW_UICTL::RefreshLayerCombo();
        CurrentSelection().SelectedPart = shelf;
        MainWindow::DeleteMenu_Click();
        ASSERT_NE(Kxi_CheckPartsIndex(shelf), 0) << mode;
        EXPECT_EQ(View().PersCorrectMode, 1) << mode << ": after the deletion";
        steps = Undo().UndoLevel();
        MainWindow::UndoMenu_Click(0);
        EXPECT_EQ(Kxi_CheckPartsIndex(shelf), 0) << mode;
        EXPECT_EQ(View().PersCorrectMode, 1) << mode << ": after the undo";
        EXPECT_EQ(Undo().UndoLevel(), steps - 1) << mode;
        EXPECT_EQ(Undo().RedoLevel(), 1) << mode << ": the deletion can be done again";
        MainWindow::PersModeSelect_CB(0, 0);
    }
    Ui().PartsLayerMode = 0;
}

// Walking the floor-plan house, a refresh of the lists from code chooses the placement layer's
// tab again; the walker stays on the floor it walks.
TEST_F(LoadedMainWindow, ARefreshWhileWalkingLeavesTheWalkerOnItsFloor) {
    const int32_t upstairs = FloorPlanHouse(0);
    ASSERT_GT(Kxi_GetWizardPartsNumEx(2), 0);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    QW_UICTL::SelectLayerComboItem(0);
    const CommandMode before = Shell().CommandMode;
    Shell().CommandMode = CommandMode::WalkThrough;
    Ui().WalkFloorPart = upstairs;
    Animation().WarpInProgress = 0;
    QW_UICTL::RefreshLayerCombo();
    Shell().CommandMode = before;
    EXPECT_EQ(Ui().WalkFloorPart, upstairs);
    EXPECT_EQ(Animation().WarpInProgress, 0);
    Ui().PartsLayerMode = 0;
}

} // namespace

// The marks of a group of floor tabs and the tab they choose: the tab of the current tab's storey
// within the group, else the group's first; the basement with a basement tab current; the site
// or the whole house; the last roof of a roof group. A storey group that chooses nothing is
// marked again as the interiors, a wall group as the lone exterior wall.
TEST_F(LoadedMainWindow, AFloorTabGroupIsMarkedAndChoosesItsTab) {
    const struct {
        const char* what;
        std::vector<const char*> parts;
        const char* current;
        const char* pattern;
        QStringList marked;
        const char* chosen;
    } cases[] = {
        {"the current storey's tab",
         {"基礎", "1階外壁", "1階インテリア", "1階屋根", "2階インテリア", "2階屋根", "地下インテリア"},
         "１階屋根", "*階　", {"　地下　", "　２階　", "　１階　"}, "　１階　"},
        {"the basement from a basement tab",
         {"基礎", "1階インテリア", "2階インテリア", "地下インテリア"},
         "　地下　", "*階　", {"　地下　", "　２階　", "　１階　"}, "　地下　"},
        {"the group's first without its storey current",
         {"基礎", "1階インテリア", "2階インテリア", "地下インテリア"},
         "　敷地　", "*階　", {"　地下　", "　２階　", "　１階　"}, "　２階　"},
        {"the last roof whatever is current",
         {"1階インテリア", "1階屋根", "2階インテリア", "2階屋根"},
         "２階屋根", "*屋根", {"２階屋根", "１階屋根"}, "１階屋根"},
        {"the site", {"基礎", "2階屋根"}, "２階屋根", "　敷地　", {"　敷地　"}, "　敷地　"},
        {"no storey: the interiors", {"外壁", "2階屋根", "基礎", "和室インテリア"},
         "　全体　", "*階　", {"和室インテリア"}, "和室インテリア"},
        {"no storey wall: the exterior wall", {"外壁", "2階屋根", "基礎", "和室インテリア"},
         "　全体　", "*階外壁", {"外壁"}, "外壁"},
        {"nothing matches", {"外壁", "2階屋根", "基礎"}, "２階屋根", "該当なし", {}, "２階屋根"},
    };
    controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    for (const auto& c : cases) {
        while (Kxi_GetChildPartsNum(0) > 0)
            Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, 0));
        for (const char* name : c.parts)
            Part(name);
        Ui().PartsLayerMode = 1;
        QW_UICTL::RefreshLayerCombo();
        const QStringList captions = Captions();
        const auto current = int16_t(captions.indexOf(QString::fromUtf8(c.current)));
        ASSERT_GE(current, 0) << c.what << ": " << captions.join(u'|').toStdString();
        strip.SelectTab(current);
        ASSERT_EQ(strip.SelectedTab(), current) << c.what;

        QW_UICTL::MarkFloorTabs(QString::fromUtf8(c.pattern), true);
        QStringList marked;
        for (int16_t t = 0; t < strip.TabCount(); ++t)
            if (strip.ItemState(t) == 2)
                marked << captions.at(t);
            else
                EXPECT_EQ(strip.ItemState(t), 0) << c.what << ": " << t;
        EXPECT_EQ(QSet<QString>(marked.begin(), marked.end()),
                  QSet<QString>(c.marked.begin(), c.marked.end()))
            << c.what << ": " << marked.join(u'|').toStdString();
        EXPECT_EQ(captions.value(strip.SelectedTab()), QString::fromUtf8(c.chosen)) << c.what;
        // The rebuilt strip marks the group given last, not the one a retry took.
        EXPECT_EQ(Ui().LastFloorTabPattern, QString::fromUtf8(c.pattern)) << c.what;
    }
    Ui().PartsLayerMode = 0;
}

// Marking every storey marks the whole house too; a disabled strip greys every tab, and enabled
// again it shows every tab unmarked until a caller marks again.
TEST_F(LoadedMainWindow, AllStoreysAreMarkedWithTheWholeHouseAndReenablingClearsTheMarks) {
    for (const char* name : {"基礎", "1階外壁", "1階インテリア", "2階インテリア", "地下インテリア"})
        Part(name);
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    const QStringList captions = Captions();
    QW_UICTL::MarkAllFloorTabs();
    QStringList marked;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        if (strip.ItemState(t) == 2)
            marked << captions.at(t);
    EXPECT_EQ(marked, (QStringList{"　全体　", "　地下　", "　２階　", "　１階　"}));

    QW_UICTL::EnableFloorTabs(false);
    EXPECT_FALSE(strip.isEnabled());
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        EXPECT_EQ(strip.ItemState(t), 3) << t;
    QW_UICTL::EnableFloorTabs(true);
    EXPECT_TRUE(strip.isEnabled());
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        EXPECT_EQ(strip.ItemState(t), 0) << t;
    Ui().PartsLayerMode = 0;
}
