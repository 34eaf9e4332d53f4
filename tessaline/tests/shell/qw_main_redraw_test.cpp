/*
 * Drives the redraw functions of the main window against an engine that logs its calls as text,
 * then compares that log with the expected sequence. The fixture puts the engine, four panes and a
 * known redraw state in place before a test body runs. The body sets fields of View() and Shell(),
 * calls into QW_MAIN and reads the log, clearing it first where earlier calls would blur the
 * result. View(), Shell(), the redraw lock and the view host outlive a test, so what a test
 * changes there must be put back or set anew by the next one.
 */
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include "../view/DragDrawingSettings.h"
#include "../view/FakeViewEngine.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"

#include <tltest/qt_print.h>

#include <gtest/gtest.h>

#include <qtforms/PictureBox.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <vector>

using namespace tessaline;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;

namespace {

// The member order matters: scope holds a reference to engine, so engine is built before it and
// destroyed after it.
class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        QW_MAIN::ResetRedrawStateForTests();
        QW_MAIN::SetRedrawLocked(false);
        // Makes the first draw of a test send its clip sizes again. Without it, sizes remembered
        // from an earlier test could match and the new engine would log no SetClippingVolume.
        QW_MAIN::InvalidateViewClipSizes();
        tessaline::testing::LoadDragDrawing(0, 1, 0);
        Shell().CommandMode = CommandMode::Idle;
        // None of the draw results set in these tests is -5, so a count written by a draw can be
        // told from this starting value.
        View().ActionInProgress = -5;
    }
    // The lock lives outside the fixture, and a test may end with it still on, as
    // RefreshPassSkipsPanesAlreadyDrawn does.
    void TearDown() override { QW_MAIN::SetRedrawLocked(false); }
    FakeViewEngine engine;
    view::ScopedViewEngine scope{engine};
    PaneSet panes;
};

// One layout with the draws expected of RedrawAllViews (allOrder) and of RedrawOrthoViews
// (orthoOrder). The list in visible refers to an array that lives as long as the case table, so a
// copy of a case must not outlive the table.
struct LayoutCase {
    const char* name;
    std::initializer_list<int> visible;
    QStringList allOrder;
    QStringList orthoOrder;
};

// RedrawAllViews puts the perspective, pane 3, ahead of the orthographic panes, which follow in
// index order. With panes 2 and 3 shown it gives 3, 2, while RedrawOrthoViews gives 2 alone.
TEST_F(RedrawTest, PanesAreDrawnInTheOrderOfTheLayout) {
    const LayoutCase cases[] = {
        {"four panes",
         {0, 1, 2, 3},
         {"Draw(3)", "Draw(0)", "Draw(1)", "Draw(2)"},
         {"Draw(0)", "Draw(1)", "Draw(2)"}},
        {"plan and perspective", {2, 3}, {"Draw(3)", "Draw(2)"}, {"Draw(2)"}},
        {"perspective alone", {3}, {"Draw(3)"}, {"Draw(2)"}},
        {"front alone", {0}, {"Draw(0)"}, {"Draw(0)"}},
        {"side alone", {1}, {"Draw(1)"}, {"Draw(1)"}},
        // The single-pane layouts fall back on the plan even when it is hidden.
        {"nothing shown", {}, {"Draw(2)"}, {"Draw(2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panes.Show(c.visible);
        engine.calls.clear();
        QW_MAIN::RedrawAllViews();
        EXPECT_EQ(engine.Draws(), c.allOrder);
        engine.calls.clear();
        QW_MAIN::RedrawOrthoViews();
        EXPECT_EQ(engine.Draws(), c.orthoOrder);
    }
}

// A pane drawn with more to draw after it reaches the screen before the draws that follow; a
// pane whose draw read no picture is not painted again for it.
TEST_F(RedrawTest, OrthographicPanesArePaintedAsSoonAsEachIsDrawn) {
    // The largest pane, 103 by 83, fits its 110 by 90 slot, and two slots each way fill 220 by
    // 180. No pane overlaps another, so painting one does not call for painting its neighbour.
    panes.parent.resize(220, 180);
    for (int i = 0; i < 4; ++i) { // side by side, as the layout places them
        PictureBox* box = view::Pane(static_cast<int16_t>(i));
        box->move(110 * (i % 2), 90 * (i / 2));
        // Paints go into the same list as the engine's draws, which is what makes their relative
        // order visible. The parent is the context object, so the connection ends with it.
        QObject::connect(box, &PictureBox::Paint, &panes.parent,
                         [this, i] { engine.calls << QString("Paint(%1)").arg(i); });
    }
    panes.parent.show();
    // A window that is not exposed gets no paint events, and the Paint entries would be missing
    // for a reason that has nothing to do with the redraw.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panes.parent));
    QCoreApplication::processEvents();
    // The last pane drawn has no Paint entry, since no draw follows it and its paint can wait for
    // the event loop. That is why a layout with a single orthographic pane expects just its Draw.
    const struct {
        const char* name;
        std::initializer_list<int> visible;
        bool picturesRead;
        QStringList order;
    } cases[] = {
        {"four panes", {0, 1, 2, 3}, true, {"Draw(0)", "Paint(0)", "Draw(1)", "Paint(1)", "Draw(2)"}},
        {"four panes, no picture read", {0, 1, 2, 3}, false, {"Draw(0)", "Draw(1)", "Draw(2)"}},
        {"plan and perspective", {2, 3}, true, {"Draw(2)"}},
        {"front and perspective", {1, 3}, true, {"Draw(1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panes.Show(c.visible);
        // Lets the paints caused by the new layout run before the log is cleared, so they are not
        // counted as paints of the redraw.
        QCoreApplication::processEvents();
        engine.picturesRead = c.picturesRead;
        engine.calls.clear();
        QW_MAIN::RedrawOrthoViews();
        EXPECT_EQ(engine.calls.filter(QRegularExpression("^(Draw|Paint)\\(")), c.order);
        // Runs the paint still owed to the last pane, which would otherwise spill into the next
        // case.
        QCoreApplication::processEvents();
    }
}

// What the draws freed goes back to the system once, when the window rests after them: never
// between the draws of a burst, and not again while nothing is drawn.
TEST_F(RedrawTest, TheDrawsScratchIsReturnedOnceTheWindowRests) {
    panes.Show({2, 3});
    // Keeps the event loop turning for the given time so that timers can fire; a plain sleep would
    // hold them back.
    auto events = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    QElapsedTimer since;
    since.start();
    // Six redraws about 100 ms apart. The pause that counts as rest must be longer than this gap,
    // or scratch would be returned inside the burst.
    for (int i = 0; i < 6; ++i) {
        QW_MAIN::RedrawAllViews();
        events(100);
    }
    EXPECT_EQ(engine.scratchReturns, 0) << "returned amid a burst of draws";
    const qint64 burst = since.elapsed();
    // Stops at the first return and allows up to 5 seconds after the burst, so the test does not
    // depend on the exact length of the rest.
    while (engine.scratchReturns == 0 && since.elapsed() < burst + 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(engine.scratchReturns, 1);
    events(800);
    EXPECT_EQ(engine.scratchReturns, 1) << "returned again without a draw";
    // Six redraws of two panes make 12 draws; waiting for the rest added none.
    EXPECT_EQ(engine.Draws().size(), 12);
}

// A handed-over model's panes, drawn once when the deferral ends, give their scratch back at
// once, before their pictures are shown; the rest's return does not come again after them.
TEST_F(RedrawTest, AHandedOverModelsDrawsReturnTheirScratchAtOnce) {
    panes.Show({2, 3});
    // Redraws asked for during a deferral are remembered as one debt, not queued one by one: two
    // calls over two panes end in 2 draws, not 4.
    QW_MAIN::SetPaneDrawsDeferred(true);
    QW_MAIN::RedrawAllViews();
    QW_MAIN::RedrawAllViews();
    EXPECT_TRUE(engine.Draws().empty()) << "drawn while deferred";
    // Ending the deferral draws the owed panes inside this call. The checks below run without the
    // event loop turning, so neither the draws nor the return of scratch may be left to a timer.
    QW_MAIN::SetPaneDrawsDeferred(false);
    EXPECT_EQ(engine.Draws().size(), 2);
    EXPECT_EQ(engine.scratchReturns, 1) << "not returned before the pictures are shown";
    QElapsedTimer t;
    t.start();
    // Long enough for a return set off by the rest to show itself, if the draws above had left one
    // waiting.
    while (t.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(engine.scratchReturns, 1) << "returned again after the rest";
    // Without a draw owed, the end of a deferral returns nothing.
    QW_MAIN::SetPaneDrawsDeferred(true);
    QW_MAIN::SetPaneDrawsDeferred(false);
    EXPECT_EQ(engine.scratchReturns, 1);
}

// RefreshAllViews makes one pass over the panes and then redraws the perspective once more. The
// lock holds back that last step but not the pass, giving 3, 2 when locked and 3, 2, 3 when free.
TEST_F(RedrawTest, LockStopsRedrawsButNotTheRefreshPass) {
    panes.Show({2, 3});
    QW_MAIN::SetRedrawLocked(true);
    QW_MAIN::RedrawAllViews();
    QW_MAIN::RedrawOrthoViews();
    QW_MAIN::RedrawView(3, false);
    EXPECT_TRUE(engine.Draws().isEmpty());

    QW_MAIN::RefreshAllViews();
    // Drawn once by the refresh; the closing perspective redraw is held by the lock.
    EXPECT_EQ(engine.Draws(), QStringList({"Draw(3)", "Draw(2)"}));
    // The refresh counts as finished only when the closing redraw has run, so the flag stays at 1
    // under the lock and falls to 0 after the unlocked refresh below.
    EXPECT_EQ(View().RefreshPending, 1);

    QW_MAIN::SetRedrawLocked(false);
    engine.calls.clear();
    QW_MAIN::RefreshAllViews();
    EXPECT_EQ(engine.Draws(), QStringList({"Draw(3)", "Draw(2)", "Draw(3)"}));
    EXPECT_EQ(View().RefreshPending, 0);
}

// The refresh pass draws the plan and leaves its PaneDirty entry at 0. With the lock still on,
// asking for that pane again must then add no draw.
TEST_F(RedrawTest, RefreshPassSkipsPanesAlreadyDrawn) {
    panes.Show({0, 1, 2, 3});
    QW_MAIN::SetRedrawLocked(true);
    QW_MAIN::RefreshAllViews();
    EXPECT_EQ(View().PaneDirty[2], 0);
    engine.calls.clear();
    QW_MAIN::DrawViewPane(2, false);
    EXPECT_TRUE(engine.Draws().isEmpty());
}

// Only a draw gives the count of part motions still running. A kept picture (the paint that
// follows a walk tick's draw) leaves the count the last draw gave, so the ticks go on showing a
// motion a click started; a stale picture is drawn and gives the count anew.
TEST_F(RedrawTest, QuickRedrawFallsBackToAFullDraw) {
    panes.Show({3});
    engine.drawResult = 7;
    // A full draw, which stores the engine's result, 7, as the running count. The quick redraw
    // below has to start from a count that is not zero.
    QW_MAIN::RedrawView(3, false);
    ASSERT_EQ(View().ActionInProgress, 7);

    engine.calls.clear();
    engine.redrawResult = 0;
    // Were a draw made by mistake, it would overwrite the 7 with this 0, and the check on
    // ActionInProgress would show it.
    engine.drawResult = 0;
    QW_MAIN::RedrawView(3, true);
    EXPECT_EQ(engine.Draws(), QStringList({"Redraw(3)"}));
    EXPECT_EQ(View().ActionInProgress, 7) << "the picture kept, the motions still run";

    engine.calls.clear();
    // A redraw result other than 0 marks the kept picture as stale: the quick path is tried first,
    // then the pane is drawn in full and its result, 2, becomes the count.
    engine.redrawResult = 1;
    engine.drawResult = 2;
    QW_MAIN::RedrawView(3, true);
    EXPECT_EQ(engine.Draws(), QStringList({"Redraw(3)", "Draw(3)"}));
    EXPECT_EQ(View().ActionInProgress, 2);
}

// Pane 0 takes its flag from FrontOrBack and pane 1 from RightOrLeft, and each flag must reach the
// engine before the Draw of its pane, or the picture would show the side set before. The plan has
// no such flag.
TEST_F(RedrawTest, ElevationPanesHandTheirSideToTheEngineFirst) {
    panes.Show({0, 1, 2, 3});
    View().FrontOrBack = 1;
    View().RightOrLeft = 0;
    QW_MAIN::RedrawOrthoViews();
    View().FrontOrBack = 0;
    EXPECT_EQ(engine.calls.filter(QRegularExpression("^(Draw|SetOther)")),
              QStringList({"SetOtherSideViewFlag(0,1)", "Draw(0)", "SetOtherSideViewFlag(1,0)",
                           "Draw(1)", "Draw(2)"}));
}

// Counts the times a pane is hidden: a pane shown anew is hidden and shown once.
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // HideToParent is sent to a child widget that is itself hidden, not to one whose parent
        // goes away. Returning false below lets the pane handle the event as usual.
        hides += e->type() == QEvent::HideToParent ? 1 : 0;
        return false;
    }
};

class WindowAt : public view::ViewHost {
public:
    QPoint at;
    QPoint WindowPosition() override { return at; }
};

// The position remembered at load is compared with the one the host reports. From (10, 20) to
// (300, 200) each pane is hidden once on its first draw; an unmoved window hides none. The move is
// tracked per pane: drawing pane 2 does not use up the turn of pane 1.
TEST_F(RedrawTest, AWindowMovedSinceItsLoadShowsEachPaneAnewOnItsNextDraw) {
    struct Case {
        const char* name;
        QPoint loaded, now;
        int hidesOfPane2, hidesOfPane1;
    };
    const Case cases[] = {
        {"the window where its load left it", {10, 20}, {10, 20}, 0, 0},
        {"the window moved after its load", {10, 20}, {300, 200}, 1, 1},
    };
    panes.Show({0, 1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets which panes were already shown anew, so that a case does not inherit the result
        // of the one before.
        QW_MAIN::ResetRedrawStateForTests();
        WindowAt host;
        host.at = c.now;
        view::SetViewHost(&host);
        HideCounter plan, side;
        view::Pane(2)->installEventFilter(&plan);
        view::Pane(1)->installEventFilter(&side);
        QW_MAIN::RememberWindowPosition(c.loaded.x(), c.loaded.y());
        QW_MAIN::DrawViewPane(2, false);
        QW_MAIN::DrawViewPane(2, false); // once shown anew, a pane is not shown anew again
        QW_MAIN::DrawViewPane(1, false);
        // The host is local to this pass of the loop and must be detached before it goes out of
        // scope.
        view::SetViewHost(nullptr);
        EXPECT_EQ(plan.hides, c.hidesOfPane2);
        EXPECT_EQ(side.hides, c.hidesOfPane1);
        EXPECT_TRUE(view::PaneVisible(2));
    }
}

// State set before RedrawViewsByKind, the draws it should cause, and the value
// ActivePaneRedrawPending should hold afterwards.
struct ByKindCase {
    const char* name;
    int16_t pending;
    int16_t active;
    int32_t dragFlags;
    int16_t kind;
    QStringList draws;
    int16_t pendingAfter;
};

// With pending 2 and active pane 1, the other orthographic panes, 0 and 2, are drawn and pending
// drops to 0. With pending 1 only the active pane is drawn and pending stays 1. With nothing
// pending the kind decides: 3 the perspective, 5 all four panes, 1 the three orthographic ones.
// Drag flag 4 brings in panes that would otherwise be left out.
TEST_F(RedrawTest, RedrawByKindHonoursThePendingActivePane) {
    panes.Show({0, 1, 2, 3});
    const ByKindCase cases[] = {
        {"drag ended in the side pane", 2, 1, 0, 4, {"Draw(0)", "Draw(2)"}, 0},
        {"synchronised drawing adds the perspective",
         2,
         1,
         4,
         4,
         {"Draw(0)", "Draw(2)", "Draw(3)"},
         0},
        {"dragging redraws only the active pane", 1, 2, 0, 5, {"Draw(2)"}, 1},
        {"nothing pending: kind 3", 0, 0, 0, 3, {"Draw(3)"}, 0},
        {"nothing pending, synchronised drawing: kind 3 redraws every pane",
         0,
         0,
         4,
         3,
         {"Draw(3)", "Draw(0)", "Draw(1)", "Draw(2)"},
         0},
        {"nothing pending: kind 5", 0, 0, 0, 5, {"Draw(3)", "Draw(0)", "Draw(1)", "Draw(2)"}, 0},
        {"nothing pending: an orthographic pane index",
         0,
         0,
         0,
         1,
         {"Draw(0)", "Draw(1)", "Draw(2)"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.calls.clear();
        View().ActivePaneRedrawPending = c.pending;
        View().ActivePane = c.active;
        tessaline::testing::LoadDragDrawing(c.dragFlags, 1, 0);
        QW_MAIN::RedrawViewsByKind(c.kind);
        EXPECT_EQ(engine.Draws(), c.draws);
        EXPECT_EQ(View().ActivePaneRedrawPending, c.pendingAfter);
    }
}

// The walls hidden by the display mode: mode 1 follows the camera and is applied before every
// draw, modes 0 and 2 only when chosen; a level or layer that does not hold the plan's walls
// leaves them alone.
TEST_F(RedrawTest, WallDisplayModeReachesTheWallsOfTheLevelShown) {
    struct Host : view::ViewHost {
        int32_t level = 0, layer = 0;
        QStringList walls;
        int32_t CurrentLevelPart() override { return level; }
        int32_t PlacementLayer() override { return layer; }
        int32_t SetDispAttrToWalls(int32_t target, int32_t which, int32_t mask,
                                   int32_t value) override {
            walls << QString("Walls(%1,%2,0x%3,0x%4)")
                         .arg(target)
                         .arg(which)
                         .arg(mask, 0, 16)
                         .arg(value, 0, 16);
            return 0;
        }
    } host;
    view::SetViewHost(&host);
    // As 32-bit values option 20 is 0xfe000000 here and 0xff000000 in showAll. They differ in bit
    // 24 alone, the same bit as the 0x1000000 mask passed to the walls.
    const QStringList hideNearest{"SetDrawOption(20,-33554432)", "SetDrawOption(21,-16777216)"};
    const QStringList showAll{"SetDrawOption(20,-16777216)", "SetDrawOption(21,-1)"};
    // The target passed on is the level when one is shown, 5 in the table, but 0 for layer 6: the
    // layer is used for the containment question and not as the target. Showing all walls changes
    // the two draw options without touching the walls themselves.
    const struct Case {
        const char* what;
        int16_t mode;
        bool force;
        int32_t level, layer, contains;
        QString walls; // empty: the walls are not touched
        QStringList options;
    } cases[] = {
        {"nearest walls before a draw", 1, false, 0, 0, 1, "Walls(0,-1,0x1000000,0x10001)",
         hideNearest},
        {"all shown waits for its choice", 0, false, 0, 0, 1, "", {}},
        {"all shown when chosen", 0, true, 0, 0, 1, "", showAll},
        {"all hidden when chosen", 2, true, 0, 0, 1, "Walls(0,-1,0x1000000,0x100ff)",
         hideNearest},
        {"all hidden waits for its choice", 2, false, 0, 0, 1, "", {}},
        {"a level holding the walls", 1, false, 5, 0, 1, "Walls(5,-1,0x1000000,0x10001)",
         hideNearest},
        {"a level without them", 1, false, 5, 0, 0, "", {}},
        {"a layer holding them: the walls themselves", 1, false, 0, 6, 1,
         "Walls(0,-1,0x1000000,0x10001)", hideNearest},
        {"a layer without them", 1, false, 0, 6, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.level = c.level;
        host.layer = c.layer;
        host.walls.clear();
        engine.contains = c.contains;
        engine.calls.clear();
        View().WallDispMode = c.mode;
        QW_MAIN::ApplyWallDisplayMode(c.force);
        EXPECT_EQ(host.walls, c.walls.isEmpty() ? QStringList() : QStringList{c.walls});
        EXPECT_EQ(engine.calls.filter("SetDrawOption"), c.options);
        const QStringList asked = engine.calls.filter("DoesContainParts");
        // The containment question is asked once, and only if a level or layer is set and the mode
        // is to be applied at all. Level 5 asks about 5, layer 6 about 6, and the plain plan asks
        // nothing.
        EXPECT_EQ(asked.size(), (c.level > 0 || c.layer > 0) && (c.mode == 1 || c.force) ? 1 : 0);
        if (!asked.isEmpty()) {
            EXPECT_EQ(asked.first(),
                      QString("DoesContainParts(%1,0)").arg(c.level > 0 ? c.level : c.layer));
        }
    }
    View().WallDispMode = 0;
    view::SetViewHost(nullptr);
}

// The sizes last sent are remembered, and the engine hears of them again only if one differs, if
// the call forces it, or after they were invalidated. The four width and height pairs go out
// together, so resizing pane 3 alone resends all eight numbers.
TEST_F(RedrawTest, ClipSizesReachTheEngineOnlyWhenTheyChange) {
    panes.Show({2, 3});
    QW_MAIN::RedrawAllViews();
    QW_MAIN::RedrawAllViews();
    QW_MAIN::RedrawView(3, true);
    ASSERT_EQ(engine.ClipCalls(), 1);
    EXPECT_EQ(engine.calls.first(), "SetClippingVolume(100,80,101,81,102,82,103,83)");

    view::Pane(3)->resize(200, 150);
    QW_MAIN::RedrawView(3, false);
    EXPECT_EQ(engine.ClipCalls(), 2);
    EXPECT_TRUE(engine.calls.contains("SetClippingVolume(100,80,101,81,102,82,200,150)"));

    // The first call differs from the pane sizes sent before and brings the count to 3; the
    // identical second call adds nothing. The same numbers with the last argument true raise it to
    // 4.
    QW_MAIN::SetViewClipSizes(1, 2, 3, 4, 5, 6, 7, 8, false);
    QW_MAIN::SetViewClipSizes(1, 2, 3, 4, 5, 6, 7, 8, false);
    EXPECT_EQ(engine.ClipCalls(), 3);
    QW_MAIN::SetViewClipSizes(1, 2, 3, 4, 5, 6, 7, 8, true);
    EXPECT_EQ(engine.ClipCalls(), 4);
    QW_MAIN::InvalidateViewClipSizes();
    QW_MAIN::SetViewClipSizes(1, 2, 3, 4, 5, 6, 7, 8, false);
    EXPECT_EQ(engine.ClipCalls(), 5);
}

TEST_F(RedrawTest, DrawTargetsReinitialiseOnlyWhenNeeded) {
    // Pane 3 starts in mode 2, the mode asked for below, which is why its begin and end need no
    // InitDrawEx.
    for (int i = 0; i < 4; ++i)
        Shell().DrawWindows[i] = {i == 3 ? 2 : 1, 0x300, true};
    // The perspective in its own windowed mode: nothing to re-initialise either way.
    EXPECT_TRUE(QW_MAIN::BeginViewDrawTarget(3, 2, view::PaneWindowHandle(3), false, false));
    EXPECT_FALSE(QW_MAIN::BeginViewDrawTarget(3, 2, 0, false, false)) << "redirections nest";
    EXPECT_TRUE(QW_MAIN::EndViewDrawTarget(3));
    EXPECT_TRUE(engine.calls.filter("InitDrawEx").isEmpty());

    // An elevation is always drawn in mode 1; without keeping its window it gets none.
    EXPECT_TRUE(QW_MAIN::BeginViewDrawTarget(1, 2, 0, true, false));
    EXPECT_TRUE(QW_MAIN::EndViewDrawTarget(1));
    // The end above already closed the redirection, so a further end for the same pane answers
    // false.
    EXPECT_FALSE(QW_MAIN::EndViewDrawTarget(1));
    EXPECT_EQ(engine.calls.filter("InitDrawEx"),
              QStringList({"InitDrawEx(0,1,0x388,1)", "InitDrawEx(2,1,0x380,1)"}));
}

} // namespace

namespace {

TEST_F(RedrawTest, ViewsRenderToFilesAtTheirSizes) {
    panes.Show({2, 3});
    for (int i = 0; i < 4; ++i)
        Shell().DrawWindows[i] = {1, 0, true};
    const QStringList paths{"a.png", "b.png", "c.png"};
    std::vector<QW_MAIN::ViewState> states(3);
    // A width or height of 0 falls back on the pane's own, each on its own: {0, 0} gives 103 by 83
    // and {64, 0} gives 64 by 83.
    const std::vector<QW_MAIN::ViewImageSize> sizes{{320, 240}, {0, 0}, {64, 0}};
    QPointer<QWidget> owner;

    // The index 1 picks the second view alone, so the result is 1 and b.png is the only output.
    // After it the screen size is set back to that of the pane. With -1, as below, every view up
    // to the count is written.
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 3, owner, false, 1, -1), 1);
    EXPECT_EQ(
        engine.calls.filter(QRegularExpression("^(Output|SetScreenSize)")),
        QStringList({"SetScreenSize(3,103,83)", "Output(3,b.png)", "SetScreenSize(3,103,83)"}));
    // The grid is off while rendering and comes back.
    EXPECT_EQ(engine.calls.filter("SetGridMode"),
              QStringList({"SetGridMode(0)", "SetGridMode(3)"}));

    engine.calls.clear();
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 3, owner, false, -1, -1), 3);
    EXPECT_EQ(engine.calls.filter("Output"),
              QStringList({"Output(3,a.png)", "Output(3,b.png)", "Output(3,c.png)"}));
    EXPECT_TRUE(engine.calls.contains("SetScreenSize(3,64,83)"));
    // The count rules, not the length of the lists: with 0 nothing is written although three paths
    // are given.
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 0, owner, false, -1, -1), 0);
}

// The high-quality modes draw on a rendering surface shown over the caller's owner, which
// then names the surface; a drop to plain quality shows none and leaves the owner alone.
TEST_F(RedrawTest, TheRenderingSurfaceIsShownOverTheCallersOwner) {
    struct SurfaceHost : view::ViewHost {
        int32_t ShowRenderSurfaceOver(int32_t width, int32_t height, int32_t flags,
                                      QPointer<QWidget>& owner) override {
            shown.push_back({width, height, flags});
            // Kept before the pointer is replaced, so that the test can check which owner was
            // handed in.
            ownerSeen = owner;
            owner = &surface;
            return 77;
        }
        void UnloadRenderSurface() override { ++unloads; }
        std::vector<std::array<int32_t, 3>> shown;
        QPointer<QWidget> ownerSeen;
        QWidget surface;
        int unloads = 0;
    } host;
    view::SetViewHost(&host);
    panes.Show({2, 3});
    Shell().DrawWindows[3] = {2, 0x300, true};
    const QStringList paths{"a.png"};
    std::vector<QW_MAIN::ViewState> states(1);
    const std::vector<QW_MAIN::ViewImageSize> sizes{{320, 240}};
    QWidget callers;
    QPointer<QWidget> owner = &callers;

    // Runs first because it must leave owner on the caller's widget; the second call replaces it,
    // and ownerSeen is then checked against that widget.
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 1, owner, true, -1, -1), 1);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(owner.data(), &callers);

    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 1, owner, false, -1, -1), 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], (std::array<int32_t, 3>{320, 240, 18}));
    EXPECT_EQ(host.ownerSeen.data(), &callers);
    EXPECT_EQ(owner.data(), &host.surface);
    EXPECT_GE(host.unloads, 1);
    view::SetViewHost(nullptr);
}

TEST_F(RedrawTest, RenderedViewsLeaveTheOverlaysOut) {
    panes.Show({2, 3});
    View().DrawLinesMode = 1;
    View().AxisDisplay = 1;
    Shell().DrawWindows[3] = {1, 0, true};
    const QStringList paths{"a.png"};
    std::vector<QW_MAIN::ViewState> states(1);
    const std::vector<QW_MAIN::ViewImageSize> sizes{{0, 0}};
    QPointer<QWidget> owner;
    engine.calls.clear();
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles(paths, states, sizes, 1, owner, false, -1, -1), 1);
    const int output = engine.calls.indexOf("Output(3,a.png)");
    // With an index of -1, mid(0, -1) would take the whole list and the checks on what came before
    // the output would mean nothing.
    ASSERT_GE(output, 0);
    const QStringList before = engine.calls.mid(0, output);
    EXPECT_TRUE(before.contains("DeleteDiagram(3,1)")) << "no axis indicator in the image";
    EXPECT_FALSE(before.contains("CreateDiagram(3,1,1)"));
    EXPECT_EQ(View().AxisDisplay, 1) << "the axis display comes back";
    EXPECT_EQ(View().OutputInProgress, 0);
    EXPECT_TRUE(engine.calls.mid(output).contains("CreateDiagram(3,1,1)"))
        << "and the pane is redrawn with it";
    View().DrawLinesMode = 0;
}

} // namespace
