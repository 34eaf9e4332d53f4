/*
 * Checks how the view panes are laid out around the splitter's cross, first as arithmetic and then
 * through the menu handlers. Pane 0 is the front or back, 1 the side, 2 the plan and 3 the
 * perspective. In the SplitMenuTest cases a menu call sets the splitter's mode, the panes take
 * their geometry, and a fake engine records the clip sizes and draws that follow. Split() and
 * View() outlive a single test and SetUp resets only the first, so tests that change View() put
 * values back themselves.
 */
#include "view/MainWindow_view.h"

#include "DragDrawingSettings.h"
#include "FakeViewEngine.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <tltest/qt_print.h>

#include <gtest/gtest.h>

using namespace tessaline;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;
using view::PaneRect;

namespace {

// The offsets 10 and 20 differ and are not zero, so a rectangle that drops one or swaps them fails
// its comparison.
view::SplitterModel Splitter(int16_t mode, int16_t crossX, int16_t crossY) {
    view::SplitterModel s;
    s.Left = 10;
    s.Top = 20;
    s.Width = 400;
    s.Height = 300;
    s.BarWidth = 4;
    s.CrossX = crossX;
    s.CrossY = crossY;
    s.Mode = mode;
    return s;
}

// Resize scales the cross by new size over old: 200 * 800 / 400 = 400 across and 120 * 600 / 300 =
// 240 down. The cross has 16 bits and the sizes have 32, so the result is held at 32767 where 200
// * 8388608 / 400 would give 4194304.
TEST(SplitLayout, CrossFollowsTheSplitterSizeInProportion) {
    struct {
        int32_t width, height;
        int16_t crossX, crossY;
    } cases[] = {
        {800, 600, 400, 240}, // twice the size: the cross keeps its place
        {400, 300, 200, 120}, // unchanged
        {100, 50, 50, 20},    // a small window before the first show
        {8388608, 16777215, 32767, 32767}, // past what the cross counts: its last place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        auto s = Splitter(4, 200, 120);
        s.Resize(c.width, c.height);
        EXPECT_EQ(s.Width, c.width);
        EXPECT_EQ(s.Height, c.height);
        EXPECT_EQ(s.CrossX, c.crossX);
        EXPECT_EQ(s.CrossY, c.crossY);
    }
    auto wide = Splitter(4, 200, 120);
    wide.Width = 16777215;
    wide.Centre();
    EXPECT_EQ(wide.CrossX, 32767);
    view::SplitterModel fresh; // no size yet: nothing to keep in proportion
    fresh.CrossX = 7;
    fresh.Resize(640, 480);
    EXPECT_EQ(fresh.CrossX, 7);
}

// A pane before a bar ends BarWidth short of the cross, and the pane after it starts BarWidth + 1
// past it. The plan is 200 - 4 = 196 wide; the perspective starts at 10 + 200 + 5 = 215 and is 400
// - 200 - 5 = 195 wide. Heights follow the same way: 120 - 4 = 116 above, 300 - 120 - 5 = 175
// below.
TEST(SplitLayout, PaneRectanglesForEverySplitType) {
    const PaneRect hidden{0, 0, 1, 1, false};
    struct {
        int16_t splitType, mode;
        std::array<PaneRect, 4> rects;
    } cases[] = {
        {0, 1, {PaneRect{10, 20, 400, 300, true}, hidden, hidden, hidden}},
        {1, 1, {hidden, PaneRect{10, 20, 400, 300, true}, hidden, hidden}},
        {2, 1, {hidden, hidden, PaneRect{10, 20, 400, 300, true}, hidden}},
        {3, 1, {hidden, hidden, hidden, PaneRect{10, 20, 400, 300, true}}},
        {4,
         4,
         {PaneRect{10, 145, 196, 175, true}, PaneRect{215, 145, 195, 175, true},
          PaneRect{10, 20, 196, 116, true}, PaneRect{215, 20, 195, 116, true}}},
        {5,
         2,
         {hidden, hidden, PaneRect{10, 20, 196, 300, true}, PaneRect{215, 20, 195, 300, true}}},
        // The splitter's mode decides before the split type does.
        {4,
         2,
         {hidden, hidden, PaneRect{10, 20, 196, 300, true}, PaneRect{215, 20, 195, 300, true}}},
        {6, 1, {hidden, hidden, hidden, hidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "split " << c.splitType << " mode " << c.mode);
        // The number is cast as it stands, so split type 6 reaches ComputePaneRects and shows no
        // pane; SplitLayoutOfNumber would turn it into the plan and perspective layout.
        const auto rects = view::ComputePaneRects(Splitter(c.mode, 200, 120),
                                                  static_cast<SplitLayout>(c.splitType));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rects[i], c.rects[i]);
        }
    }
}

TEST(SplitLayout, AnEmptyPaneIsOneByOneAndHidden) {
    // The cross on the left edge leaves no room for the plan.
    const auto rects = view::ComputePaneRects(Splitter(2, 2, 0), SplitLayout::PlanAndPerspective);
    // The width would be 2 - 4 = -2; the pane keeps its corner and gets a one by one size instead
    // of a negative one.
    EXPECT_EQ(rects[2], (PaneRect{10, 20, 1, 1, false}));
    EXPECT_TRUE(rects[3].Shown);
}

class SplitMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        QW_MAIN::ResetRedrawStateForTests();
        // Sizes equal to the last ones passed are not sent to the engine again, so they are
        // forgotten here to let the first layout of each test reach it.
        QW_MAIN::InvalidateViewClipSizes();
        MainWindow::Split() = Splitter(2, 200, 120);
        MainWindow::Split().Left = 0;
        MainWindow::Split().Top = 0;
    }
    FakeViewEngine engine;
    view::ScopedViewEngine scope{engine};
    PaneSet panes;
};

TEST_F(SplitMenuTest, SwitchingLayoutsShowsPlacesAndSizesThePanes) {
    MainWindow::SplitMenu_Click(SplitLayout::FourPanes, 0);
    EXPECT_EQ(MainWindow::Split().Mode, 4);
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_TRUE(view::PaneVisible(i)) << i;
    // Panes 0 and 1 sit below the plan and the perspective.
    EXPECT_EQ(view::Pane(0)->geometry(), QRect(0, 125, 196, 175));
    EXPECT_EQ(view::Pane(2)->geometry(), QRect(0, 0, 196, 116));
    // The numbers are width and height for panes 0 to 3 in turn; a hidden pane counts as 1,1, as
    // in the perspective-only call below.
    EXPECT_EQ(engine.calls.last(), "SetClippingVolume(196,175,195,175,196,116,195,116)");

    MainWindow::SplitMenu_Click(SplitLayout::Perspective, 0);
    EXPECT_EQ(MainWindow::Split().Mode, 1);
    EXPECT_FALSE(MainWindow::Split().BarsShown);
    EXPECT_TRUE(view::PaneVisible(3));
    EXPECT_FALSE(view::PaneVisible(2));
    EXPECT_EQ(engine.calls.last(), "SetClippingVolume(1,1,1,1,1,1,400,300)");

    // Unchanged sizes are not passed again.
    const int before = engine.ClipCalls();
    MainWindow::Mai_ResizeSplit(0);
    EXPECT_EQ(engine.ClipCalls(), before);
}

TEST_F(SplitMenuTest, TooSmallPanesCentreTheCross) {
    MainWindow::Split().CrossX = 12; // the plan would be 8 pixels wide
    // The click moves the cross to the middle, 400 / 2 and 300 / 2. CrossY moves too, although
    // this layout has no bar between an upper and a lower pane.
    MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, 0);
    EXPECT_EQ(MainWindow::Split().CrossX, 200);
    EXPECT_EQ(MainWindow::Split().CrossY, 150);
}

// Each pane must keep more than 10 pixels beside every bar it has; without shown bars the
// splitter's sizes do not matter.
TEST(SplitLayout, PanesLargeEnoughBesideEachBar) {
    // The rows sit on both sides of the limit. Before the bar, 15 - 4 = 11 is enough and 14 - 4 =
    // 10 is not; after it, 400 - 384 - 5 = 11 is enough and 400 - 385 - 5 = 10 is not. Down, 284
    // and 285 do the same with the height of 300.
    struct Case {
        int16_t mode, crossX, crossY;
        bool bars, large;
    } cases[] = {
        {2, 200, 150, true, true},  {2, 15, 150, true, true},   {2, 14, 150, true, false},
        {2, 384, 150, true, true},  {2, 385, 150, true, false}, {4, 200, 15, true, true},
        {4, 200, 14, true, false},  {4, 200, 284, true, true},  {4, 200, 285, true, false},
        {4, 14, 150, true, false},  {4, 385, 150, true, false}, {1, 3, 3, true, true},
        {4, 3, 3, false, true},     {2, 3, 150, false, true},
    };
    // No fixture resets the shared splitter here. EXPECT does not end the test, so the value is
    // put back even after a failed row.
    const view::SplitterModel keep = MainWindow::Split();
    for (const Case& c : cases) {
        MainWindow::Split() = Splitter(c.mode, c.crossX, c.crossY);
        MainWindow::Split().BarsShown = c.bars;
        EXPECT_EQ(MainWindow::SplitPanesLargeEnough(), c.large)
            << c.mode << " " << c.crossX << "," << c.crossY << " bars " << c.bars;
    }
    MainWindow::Split() = keep;
}

// Each pane is drawn as it is shown; with the panes drawn together the perspective's request
// draws the plan shown before it once more.
TEST_F(SplitMenuTest, RedrawingLayoutDrawsEachShownPane) {
    const struct {
        const char* name;
        int32_t dragDrawing;
        QStringList draws;
    } cases[] = {
        {"panes drawn apart", 0, {"Draw(2)", "Draw(3)"}},
        {"panes drawn together", 4, {"Draw(2)", "Draw(3)", "Draw(2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tessaline::testing::LoadDragDrawing(c.dragDrawing, 1, 0);
        // Each row starts from the same mode and cross, and the cleared list holds only that row's
        // draws.
        MainWindow::Split() = Splitter(2, 200, 120);
        engine.calls.clear();
        MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, -1);
        EXPECT_EQ(engine.Draws(), c.draws);
    }
}

// A flag set to 1 reads back as -1. The 5 is neither truth value, so it shows that index 2 leaves
// the caller's variable unwritten.
TEST(SplitLayout, SideFlagsAreReportedAsTruthValues) {
    int16_t other = 5;
    MainWindow::ChangeViewModeFlg(0, 1);
    MainWindow::GetViewModeflg(0, other);
    EXPECT_EQ(other, -1);
    MainWindow::ChangeViewModeFlg(0, 0);
    MainWindow::GetViewModeflg(0, other);
    EXPECT_EQ(other, 0);
    other = 5;
    MainWindow::GetViewModeflg(2, other);
    EXPECT_EQ(other, 5);
}

} // namespace

namespace {

TEST_F(SplitMenuTest, ElevationArrangementsChooseThePaneAndItsSide) {
    View().DirectionMode = PaneNaming::TopAndFront;
    struct {
        int16_t entry;
        int16_t split, frontOrBack, rightOrLeft;
    } cases[] = {{5, 0, 1, 0}, {4, 0, 0, 0}, {7, 1, 0, 1}, {6, 1, 0, 0}, {1, 4, 0, 0}};
    // The order of the rows matters: entry 4 follows 5 to show that the back flag is cleared
    // again, and entry 6 follows 7 to show the same for the side flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        MainWindow::SplitAMenu_CB(c.entry, 0);
        EXPECT_EQ(StoredNumber(View().SplitType), c.split);
        EXPECT_EQ(View().FrontOrBack, c.frontOrBack);
        EXPECT_EQ(View().RightOrLeft, c.rightOrLeft);
    }
    // The four-pane entries set a side and show all four panes.
    MainWindow::SplitBMenu_Click(4);
    EXPECT_EQ(View().RightOrLeft, 1);
    EXPECT_EQ(View().SplitType, SplitLayout::FourPanes);
    // SetUp does not touch View(), so the side flag and the two-pane layout are put back for the
    // tests that follow.
    MainWindow::ChangeViewModeFlg(1, 0);
    MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, 0);
}

} // namespace

namespace {

TEST_F(SplitMenuTest, CompassArrangementsFollowTheNorthDirection) {
    View().DirectionMode = PaneNaming::Compass;
    struct {
        double north;
        int16_t entry; // 4 east, 5 west, 6 south, 7 north
        int16_t split, frontOrBack, rightOrLeft;
    } cases[] = {
        {0, 6, 0, 0, 0},  // south: the front
        {0, 4, 1, 0, 0},  // east: the right side
        {90, 4, 0, 0, 0}, // north at 90 degrees: the east elevation is the front
        {90, 7, 1, 0, 0},
        {180, 5, 1, 0, 0},
        {200, 7, 1, 0, 0}, // no pane shows it: the layout stays as it was
    };
    // As north turns through 0, 90 and 180 degrees, the front pane's direction goes south, east,
    // north and the right side's goes east, north, west. The 200-degree row expects split 1 only
    // because the row before it left that layout, so it has to stay behind such a row.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "north " << c.north << " entry " << c.entry);
        View().NorthAngle = c.north;
        MainWindow::SplitAMenu_CB(c.entry, 0);
        EXPECT_EQ(StoredNumber(View().SplitType), c.split);
        EXPECT_EQ(View().FrontOrBack, c.frontOrBack);
        EXPECT_EQ(View().RightOrLeft, c.rightOrLeft);
    }
    // The four-pane elevations for a direction no pane shows: no side changes, the four panes
    // come all the same.
    View().FrontOrBack = 1;
    // North is still at 200 degrees here. FrontOrBack was set to 1 so that a reset to 0 would be
    // noticed, and leaving the four panes first makes their return a real change.
    MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, 0);
    MainWindow::SplitBMenu_Click(0);
    EXPECT_EQ(View().SplitType, SplitLayout::FourPanes);
    EXPECT_EQ(View().FrontOrBack, 1);
    EXPECT_EQ(View().RightOrLeft, 0);
    View().FrontOrBack = 0;
    View().NorthAngle = 0;
    View().DirectionMode = PaneNaming::TopAndFront;
    MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, 0);
}

} // namespace

TEST(SplitLayout, EachLayoutShowsItsPanes) {
    struct {
        SplitLayout layout;
        const char* panes; // front/back, side, plan, perspective: 1 shown
        bool orthographicAlone;
    } cases[] = {
        {SplitLayout::FrontBack, "1000", true},  {SplitLayout::Side, "0100", true},
        {SplitLayout::Plan, "0010", true},       {SplitLayout::Perspective, "0001", false},
        {SplitLayout::FourPanes, "1111", false}, {SplitLayout::PlanAndPerspective, "0011", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StoredNumber(c.layout));
        for (int16_t pane = 0; pane < 4; ++pane)
            EXPECT_EQ(ShowsPane(c.layout, pane), c.panes[pane] == '1') << pane;
        EXPECT_EQ(IsOrthographicAlone(c.layout), c.orthographicAlone);
        EXPECT_EQ(SplitLayoutOfNumber(StoredNumber(c.layout)), c.layout);
    }
    // Layout numbers run from 0 to 5; a stored number outside them, 6 being the first past the
    // end, falls back to the plan and perspective.
    for (int32_t stored : {-1, 6, 9})
        EXPECT_EQ(SplitLayoutOfNumber(stored), SplitLayout::PlanAndPerspective) << stored;
}
