/*
 * Calls the main window's mouse, double-click and paint handlers directly and checks what they
 * cause in the pane tools' log, in the fake engine's call list and in the shared view and shell
 * state. A typical test sets a command mode, sends a press, moves and a release, then compares the
 * recorded strings, so both the calls and their order count. View().MouseDragState carries a press
 * through that sequence: 0 with no button held, -1 after a press that has not moved beyond a
 * pixel, -2 while dragging. View(), Shell(), the hook tables and the current selection outlive a
 * single test, so the fixture sets the common values anew and a test puts back the hooks and the
 * selection it changes.
 */
#include "view/MainWindow_mouse.h"

#include "DragDrawingSettings.h"
#include "FakeViewEngine.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_view.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/clsSection.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <tltest/qt_print.h>

#include <gtest/gtest.h>

using namespace tessaline;
using tessaline::test::FakeViewEngine;
using tessaline::test::PaneSet;
using view::PaneAction;
using view::PanePhase;

namespace {

// Stands in for the real pane tools and turns each call into a short string. Whole-log comparisons
// then also prove that nothing else was called, so adding an entry to a method here changes the
// expectations of tests that compare the complete log.
class RecordingTools : public view::PaneTools {
public:
    QStringList log;
    // The answer TakeEvent gives. False lets an event pass on to the mode's own handling, true
    // makes the tools swallow it.
    bool takeEvents = false;
    void Act(PaneAction a, PanePhase p, int16_t pane, int16_t button, int16_t, float,
             float) override {
        // The four numbers are action, phase, pane and button, with phase 0 for the press, 1 for a
        // move and 2 for the release. Act(3,1,2,1) is therefore action 3, a move, on pane 2 with
        // button 1. Shift state and position are left out, so tests using this log do not depend
        // on them.
        log << QString("Act(%1,%2,%3,%4)").arg(int(a)).arg(int(p)).arg(pane).arg(button);
    }
    void MiddleCamera(PanePhase p, int16_t pane, int16_t, float, float) override {
        log << QString("Middle(%1,%2)").arg(int(p)).arg(pane);
    }
    bool sweepRoute = false; // a sweep route is edited on the panes
    bool SweepRouteEvent(PanePhase p, int16_t pane, int16_t button, float, float) override {
        // Logged only while a route is edited, because the handlers may ask on presses in other
        // modes too and those logs are compared whole.
        if (sweepRoute)
            log << QString("Sweep(%1,%2,%3)").arg(int(p)).arg(pane).arg(button);
        return sweepRoute;
    }
    // Kept apart from log, so that being asked leaves no trace in the action log whether or not
    // the event is taken.
    QStringList offered; // the events offered to the pane's tools
    bool TakeEvent(PanePhase p, int16_t pane, int16_t button, int16_t shift, float x,
                   float y) override {
        // Order is phase, pane, button, shift, x, y. Whole coordinates print without a decimal
        // point, so a press of button 1 on pane 2 at (40, 30) without shift reads 0,2,1,0,40,30.
        offered << QString("%1,%2,%3,%4,%5,%6")
                       .arg(int(p))
                       .arg(pane)
                       .arg(button)
                       .arg(shift)
                       .arg(x)
                       .arg(y);
        return takeEvents;
    }
    void ContextMenu(int16_t pane, float, float) override { log << QString("Menu(%1)").arg(pane); }
    void BeginRecording(int32_t type, const QString& caption, const QString& text) override {
        log << QString("Begin(%1,%2,%3)").arg(type).arg(caption, text);
    }
    void EndRecording() override { log << "End"; }
    void CancelRecording() override { log << "Cancel"; }
    void DoubleClickWalk(int16_t pane) override { log << QString("Walk(%1)").arg(pane); }
};

// Gives a test four visible panes, a fake engine and recording tools. Members are destroyed in
// reverse order of declaration, so scope, which is built on engine, has to stay declared after it.
class MouseTest : public ::testing::Test {
protected:
    // Resets the state that lives outside the fixture object, since a value left by one test would
    // steer the next. A test that needs another command mode or camera mode sets it after this has
    // run.
    void SetUp() override {
        QW_MAIN::ResetRedrawStateForTests();
        QW_MAIN::SetRedrawLocked(false);
        Shell().OrthogonalViewMode = OrthogonalCameraMode::Scroll;
        Shell().BothViewMode = ZoomCameraMode::Off;
        // Shading, textures and shadows off while dragging.
        tessaline::testing::LoadDragDrawing(3, 1, 0);
        // No button held, no palette item carried and no shape dialog open. For the last two -1
        // means none, because 0 is already a valid value.
        View().MouseDragState = 0;
        View().DragSource = -1;
        View().ShapeDialogKind = -1;
        Shell().CommandMode = CommandMode::Idle;
        view::SetPaneTools(&tools);
        panes.Show({0, 1, 2, 3});
    }
    // The tools are registered by address, so they are taken out here, before the fixture and its
    // tools member are destroyed.
    void TearDown() override { view::SetPaneTools(nullptr); }
    // filter keeps the calls that contain the text anywhere, not just at their start, and the
    // comparison is case-sensitive. An argument that is too short can therefore match more calls
    // than intended.
    QStringList Engine(const char* prefix) const { return engine.calls.filter(prefix); }

    FakeViewEngine engine;
    view::ScopedViewEngine scope{engine};
    RecordingTools tools;
    PaneSet panes;
};

TEST_F(MouseTest, AClickWithinOnePixelIsNoDragButRestoresTheDrawSettings) {
    MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 50, 50);
    // The pointer moves one pixel on each axis, (50, 50) to (51, 49), which is still inside the
    // tolerance. The state stays at -1 and the log below has no phase 1 entry.
    MainWindow::DrawAreaPicture_MouseMove(3, 1, 0, 51, 49);
    EXPECT_EQ(View().MouseDragState, -1);
    MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 51, 49);
    EXPECT_EQ(
        tools.log,
        QStringList({"Begin(6,視点変更,パース図視点変更 MainWindow.DrawAreaPicture_MouseDown)",
                     "Act(1,0,3,1)", "Act(1,2,3,1)", "End"}));
    EXPECT_TRUE(Engine("SetDragMode(1)").isEmpty());
    // The release puts the shading mode back even though no move had switched it off, so the
    // restoring call stands alone without a SetShadingMode(0) before it.
    EXPECT_EQ(Engine("SetShadingMode"), QStringList({"SetShadingMode(2)"}));
    EXPECT_EQ(View().MouseDragState, 0);
    EXPECT_EQ(Parts().PickedHandle, -1);
}

TEST_F(MouseTest, ADragSwitchesToQuickDrawingUntilTheRelease) {
    Shell().CommandMode = CommandMode::PartSelected;
    MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, 10, 10);
    // Three pixels from the press, so this move both switches to quick drawing and already counts
    // as a drag step. With the second move that makes the two phase 1 actions checked at the end.
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 13, 10);
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 16, 10);
    EXPECT_EQ(View().MouseDragState, -2);
    EXPECT_EQ(View().LastX, 16);
    MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, 16, 10);
    // The first filter keeps the setters, the second only those that a drag changes. Shading,
    // textures and option 65536 are switched once for the whole drag, SetDragMode(1) appears twice
    // for the two moves, and the release undoes all four with SetDragMode(0) last.
    EXPECT_EQ(Engine("Set").filter(QRegularExpression("Shading|Texture|DragMode|65536")),
              QStringList({"SetShadingMode(0)", "SetTextureMode(0)", "SetDrawOption(65536,0)",
                           "SetDragMode(1)", "SetDragMode(1)", "SetShadingMode(2)",
                           "SetTextureMode(1)", "SetDrawOption(65536,1)", "SetDragMode(0)"}));
    // The placement record stays because something moved.
    EXPECT_EQ(tools.log.first(), "Begin(3,配置,配置:MainWindow.DrawAreaPicture_MouseDown)");
    EXPECT_EQ(tools.log.last(), "End");
    EXPECT_EQ(tools.log.filter("Act(3,1").size(), 2);
}

// A point of a sweep route held on a pane is a press like any other: beyond a pixel the drag
// switches to quick drawing and moves the point, the release lets it go and puts the drawing
// back; no pane action, no undo record and no engine drag mode on the way.
TEST_F(MouseTest, ASweepRoutePointIsDraggedWithQuickDrawing) {
    Shell().CommandMode = CommandMode::ShapeDialog;
    tools.sweepRoute = true;
    // The route takes the press, so the whole log so far is one Sweep entry: no Begin is written,
    // and the release later has no record to close.
    MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, 10, 10);
    EXPECT_EQ(View().MouseDragState, -1);
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 11, 10);
    EXPECT_EQ(tools.log, QStringList({"Sweep(0,2,1)"})) << "within a pixel nothing moves";
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 16, 10);
    EXPECT_EQ(View().MouseDragState, -2);
    MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, 16, 10);
    tools.sweepRoute = false;
    EXPECT_EQ(tools.log, QStringList({"Sweep(0,2,1)", "Sweep(1,2,1)", "Sweep(2,2,1)"}));
    // The same list as for a placement drag, less the two SetDragMode(1) calls. The release still
    // sends SetDragMode(0), because putting the drawing back does not depend on what was being
    // dragged.
    EXPECT_EQ(Engine("Set").filter(QRegularExpression("Shading|Texture|DragMode|65536")),
              QStringList({"SetShadingMode(0)", "SetTextureMode(0)", "SetDrawOption(65536,0)",
                           "SetShadingMode(2)", "SetTextureMode(1)", "SetDrawOption(65536,1)",
                           "SetDragMode(0)"}));
    EXPECT_EQ(View().MouseDragState, 0);
}

TEST_F(MouseTest, MovesWhileADroppedAddressIsFetchedAreIgnored) {
    // Static storage lets the lambda below read the flag without capturing it.
    static bool fetching = false;
    auto& hooks = view::PaneHooksTable();
    // The hook table is shared by all tests, so the old entry is kept and put back at the end.
    // Otherwise later tests would go on asking this lambda.
    const auto saved = hooks.DownloadRunning;
    hooks.DownloadRunning = [] { return fetching; };
    Shell().CommandMode = CommandMode::PartSelected;
    MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, 10, 10);
    fetching = true;
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 30, 10);
    EXPECT_EQ(View().MouseDragState, -1);
    // An ignored move must not advance the last position either. As LastX stays at 10, the
    // repeated move to 30 still has its full 20 pixels and starts the drag.
    EXPECT_EQ(View().LastX, 10);
    EXPECT_TRUE(tools.log.filter("Act(3,1").isEmpty());
    // Once the fetch is over the same move drags.
    fetching = false;
    MainWindow::DrawAreaPicture_MouseMove(2, 1, 0, 30, 10);
    EXPECT_EQ(View().MouseDragState, -2);
    EXPECT_EQ(tools.log.filter("Act(3,1").size(), 1);
    MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, 30, 10);
    hooks.DownloadRunning = saved;
}

// Checks which undo record a press opens and how the release closes it when nothing moved in
// between. The camera rows keep their record with End, while a placement without movement is
// thrown away with Cancel; ADragSwitchesToQuickDrawingUntilTheRelease shows the same placement
// record kept after a move.
TEST_F(MouseTest, PressRecordsByModePaneAndCameraMode) {
    struct {
        const char* name;
        CommandMode mode;
        int16_t pane, button;
        OrthogonalCameraMode orthoMode;
        QString begin; // empty: none
        QString close;
    } cases[] = {
        {"perspective camera", CommandMode::Idle, 3, 1, OrthogonalCameraMode::CameraDrag,
         "Begin(6,視点変更,パース図視点変更 MainWindow.DrawAreaPicture_MouseDown)", "End"},
        {"plan camera drag", CommandMode::NumericViewpoint, 2, 1, OrthogonalCameraMode::CameraDrag,
         "Begin(7,視点変更,三面図視点変更 MainWindow.DrawAreaPicture_MouseDown)", "End"},
        {"plan scroll", CommandMode::Idle, 2, 1, OrthogonalCameraMode::Scroll,
         "Begin(6,視点変更,パース図視点変更 MainWindow.DrawAreaPicture_MouseDown)", "End"},
        {"walk on the plan", CommandMode::WalkThrough, 2, 1, OrthogonalCameraMode::CameraDrag,
         "Begin(7,視点変更,MainWindow.DrawAreaPicture_MouseDown)", "End"},
        {"click on a part", CommandMode::PartSheet, 0, 1, OrthogonalCameraMode::Scroll,
         "Begin(3,配置,配置:MainWindow.DrawAreaPicture_MouseDown)", "Cancel"},
        {"middle on the perspective", CommandMode::Measure, 3, 4, OrthogonalCameraMode::Scroll,
         "Begin(6,視点変更,パース図視点変更 MainWindow.DrawAreaPicture_MouseDown)", "End"},
        {"measuring", CommandMode::Measure, 0, 1, OrthogonalCameraMode::Scroll, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools.log.clear();
        Shell().CommandMode = c.mode;
        Shell().OrthogonalViewMode = c.orthoMode;
        MainWindow::DrawAreaPicture_MouseDown(c.pane, c.button, 0, 5, 5);
        MainWindow::DrawAreaPicture_MouseUp(c.pane, c.button, 0, 5, 5);
        // value(0) gives a null string when nothing matches, and that compares equal to an empty
        // one. The same check thus covers the row that expects no record.
        EXPECT_EQ(tools.log.filter("Begin").value(0), c.begin);
        EXPECT_EQ(tools.log.filter(QRegularExpression("^(End|Cancel)$")).value(0), c.close);
    }
}

TEST_F(MouseTest, RightClickOpensTheMenuOnlyWithoutADrag) {
    // A release with no press before it is enough for the menu, as the drag state is 0 at that
    // point.
    MainWindow::DrawAreaPicture_MouseUp(1, 2, 0, 5, 5);
    EXPECT_EQ(tools.log, QStringList({"Menu(1)"}));

    tools.log.clear();
    MainWindow::DrawAreaPicture_MouseDown(1, 1, 0, 5, 5);
    MainWindow::DrawAreaPicture_MouseMove(1, 1, 0, 30, 30);
    // The left button is dragging when the right one is released. The drag state decides here, not
    // which button started it.
    MainWindow::DrawAreaPicture_MouseUp(1, 2, 0, 30, 30);
    EXPECT_TRUE(tools.log.filter("Menu").isEmpty());
}

// A right release in the sunlight check's point setting: the two-point view, the walk path on the
// plan and a section line being set take it first; otherwise the setting ends before the
// output-range editor is offered the release.
TEST_F(MouseTest, ARightReleaseEndsTheSunlightPointSettingBeforeTheRangeEditorSeesIt) {
    struct {
        const char* what;
        bool twoPoint, linePath, section;
        int16_t pane;
        bool toolsTake;
        bool offered; // the release is offered to the pane's tools
        bool ended;   // the sunlight check's point setting ends
    } cases[] = {
        {"the range editor would take it", false, false, false, 2, true, false, true},
        {"no tool takes it", false, false, false, 2, false, false, true},
        {"the two-point view takes it", true, false, false, 1, true, true, false},
        {"the walk path on the plan takes it", false, true, false, 2, true, true, false},
        {"the walk path elsewhere leaves it", false, true, false, 1, true, false, true},
        {"a section line takes it", false, false, true, 2, true, true, false},
        {"a section line that lets it go", false, false, true, 2, false, true, true},
    };
    Shell().CommandMode = CommandMode::SunlightCheckPoint;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tools.log.clear();
        tools.offered.clear();
        tools.takeEvents = c.toolsTake;
        View().TwoPnt.TwoPointActive = c.twoPoint;
        View().LinePathEditing = c.linePath;
        // A section line counts as being set while this pointer is not null, so creating the
        // object is all the row needs and the reset below ends it.
        if (c.section)
            View().m_clsSection = std::make_shared<clsSection>();
        MainWindow::DrawAreaPicture_MouseUp(c.pane, 2, 0, 7, 9);
        View().m_clsSection.reset();
        View().TwoPnt.TwoPointActive = false;
        View().LinePathEditing = false;
        EXPECT_EQ(!tools.offered.isEmpty(), c.offered);
        // The expected entry has phase 2 and button 2, for example pane 1 gives the SunCheck
        // action followed by 2,1,2. Rows whose release was taken expect no action at all, which
        // value(0) returns as a null string.
        EXPECT_EQ(tools.log.filter("Act").value(0),
                  c.ended ? QString("Act(%1,2,%2,2)").arg(int(PaneAction::SunCheck)).arg(c.pane)
                          : QString());
    }
    tools.takeEvents = false;
}

TEST_F(MouseTest, PressesOnPanesTheRefreshHasDrawnAreDropped) {
    QW_MAIN::SetRedrawLocked(true);
    QW_MAIN::RefreshAllViews(); // every visible pane drawn, the pass stays on
    // The lock is lifted before the press, so what drops the press is the refresh pass that is
    // still on and has already drawn pane 3, not the lock.
    QW_MAIN::SetRedrawLocked(false);
    MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 5, 5);
    EXPECT_TRUE(tools.log.isEmpty());
    EXPECT_EQ(View().MouseDragState, 0);
}

TEST_F(MouseTest, CarriedPaletteItemIsDroppedByALeftClickAndGivenUpByOthers) {
    // 0 is a real palette item, so a check for a carried one has to compare with -1 and not with
    // zero.
    View().DragSource = 0;
    MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 5, 5);
    EXPECT_EQ(View().DragSource, -1);
    EXPECT_TRUE(tools.log.isEmpty()) << "a drop does nothing else";
    View().DragSource = 0;
    // Any press ends the carrying. Button 4 shows that here, and only the end of the carrying is
    // checked for it.
    MainWindow::DrawAreaPicture_MouseDown(3, 4, 0, 5, 5);
    EXPECT_EQ(View().DragSource, -1);
}

namespace rangeeditor {
int32_t mode = 0; // 0: the editor is not active
// Takes the place of the range editor's status query. It reports the mode that the test has set, a
// fixed status of 2, and returns whether the editor is active at all.
bool ModeStatus(int32_t& m, int32_t& status) {
    m = mode;
    status = 2;
    return mode != 0;
}
} // namespace rangeeditor

TEST_F(MouseTest, ADoubleClickGoesToTheRangeEditorOrTheSectionLineBeforeTheWalk) {
    auto& output = view::OutputRequestsTable();
    const view::OutputRequests saved = output;
    output.OutputRangeModeStatus = &rangeeditor::ModeStatus;
    struct {
        const char* what;
        int32_t editorMode;
        bool sectionLine;
        int16_t pane;
        bool toolsTake;  // the tools take presses (the range editor, the two-point view, ...)
        QString offered; // the press the pane's tools are given, empty none
        QString press;   // the mode's press action that follows, empty none
        // With the editor active the walk is not reached in any row, whatever the step or pane.
        // Only mode 4 on pane 2 has the tools asked; if they decline, the press continues as the
        // mode's own press action. A section line holds back the walk on pane 2 but not on pane 1.
        QString walk;    // the double-click walk, empty none
    } cases[] = {
        {"no tool: the walk decides", 0, false, 2, false, "", "", "Walk(2)"},
        {"the editor's view step takes a press at the last point", 4, false, 2, true,
         "0,2,1,0,40,30", "", ""},
        {"a press at the last point the view step leaves goes on to the mode", 4, false, 2, false,
         "0,2,1,0,40,30", "Act(1,0,2,1)", ""},
        {"the view step on another pane", 4, false, 3, true, "", "", ""},
        {"the editor's trim step", 5, false, 3, true, "", "", ""},
        {"the editor's section step", 3, false, 2, true, "", "", ""},
        {"a section line being set on the plan", 0, true, 2, true, "", "", ""},
        {"a section line, another pane", 0, true, 1, false, "", "", "Walk(1)"},
        {"tools taking presses and releases do not take the double click", 0, false, 2, true, "",
         "", "Walk(2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tools.log.clear();
        tools.offered.clear();
        rangeeditor::mode = c.editorMode;
        if (c.sectionLine)
            View().m_clsSection = std::make_shared<clsSection>();
        tools.takeEvents = c.toolsTake;
        // In the row where the press goes on to the mode, no release follows, so the press state
        // is cleared by hand before each row and once more after the loop.
        View().MouseDragState = 0;
        // The double-click handler is given only the pane. Button and position come from the last
        // press recorded here, which is where 1, 40 and 30 in the offered string come from.
        View().LastButton = 1;
        View().LastX = 40;
        View().LastY = 30;
        MainWindow::DrawAreaPicture_DblClick(c.pane);
        View().m_clsSection.reset();
        tools.takeEvents = false;
        EXPECT_EQ(tools.offered.value(0), c.offered);
        EXPECT_EQ(tools.log.filter("Act").value(0), c.press);
        EXPECT_EQ(tools.log.filter("Walk").value(0), c.walk);
    }
    View().MouseDragState = 0;
    output = saved;
}

TEST_F(MouseTest, PaintRedrawsQuicklyUnlessALayoutRuns) {
    MainWindow::DrawAreaPicture_Paint(2);
    EXPECT_EQ(engine.Draws().value(0), "Redraw(2)");
    EXPECT_TRUE(View().PanePainted[2]);
    // The plan and elevations note their paint for their camera lines; the perspective has none.
    for (int16_t pane = 0; pane <= 3; ++pane) {
        // Cleared before each paint, so a true value can only come from the paint of that pane and
        // not from an earlier one.
        View().PanePainted[size_t(pane)] = false;
        MainWindow::DrawAreaPicture_Paint(pane);
        EXPECT_EQ(View().PanePainted[size_t(pane)], pane != 3) << pane;
    }
    engine.calls.clear();
    engine.calls.clear();
    // While a layout runs a paint must not draw. The engine's calls were cleared just above, so a
    // single draw would show up in the check.
    View().LayoutInProgress = 1;
    MainWindow::DrawAreaPicture_Paint(2);
    View().LayoutInProgress = 0;
    EXPECT_TRUE(engine.Draws().isEmpty());
}

} // namespace

namespace {

// Adds the questions a hovering pointer asks and lets a test choose the answers. Cursor files go
// to their own list, while Hover writes to the inherited log.
class PointerTools : public RecordingTools {
public:
    QStringList cursors;
    bool actionPart = false, walkAction = false, wallHole = false;
    QString rotation;
    void SetPaneCursor(const QString& file) override { cursors << file; }
    bool ActionPartAt(int16_t, float, float) override { return actionPart; }
    bool WalkActionPartAt(int16_t, float, float) override { return walkAction; }
    // As the selection's handle pick does: the flag tells whether the rotation pointer is shown.
    QString RotationPointerAt(int16_t, float, float) override {
        // Without a handle target the flag is left as it was. With one, an empty file name clears
        // it, and that lets the pointer be loaded again on the next handle.
        if (MainWindow::HasHandleTarget())
            View().RotateCursorShown = !rotation.isEmpty();
        return rotation;
    }
    bool WallHoleMode() override { return wallHole; }
    void Hover(PaneAction a, int16_t pane, int16_t shift, float, float) override {
        log << QString("Hover(%1,%2,%3)").arg(int(a)).arg(pane).arg(shift);
    }
};

TEST_F(MouseTest, PointerOverThePanesByModeAndWhatIsUnderIt) {
    PointerTools pointer;
    view::SetPaneTools(&pointer);
    Shell().PersCursorFile = "Rotate3.cur";
    Shell().OrthoCursorFile = "scroll.cur";
    struct Case {
        const char* what;
        CommandMode mode;
        int16_t pane;
        bool actionPart, walkAction, wallHole;
        const char* rotation;
        QString cursor; // "-" no pointer set
        QString kind;
    } cases[] = {
        {"idle perspective", CommandMode::Idle, 3, false, false, false, "", "Rotate3.cur", "3"},
        {"idle plan", CommandMode::Idle, 2, false, false, false, "", "scroll.cur", "4"},
        {"part with motions", CommandMode::Idle, 3, true, false, false, "", "Actionclk.cur", "-1"},
        {"motions only count in perspective", CommandMode::NumericViewpoint, 1, true, false, false,
         "", "scroll.cur", "4"},
        {"wall holes", CommandMode::Idle, 3, true, false, true, "", "dragwlhl.cur", "3"},
        {"selection, nothing under it", CommandMode::Select, 3, false, false, false, "", "", "x"},
        {"selection, plan unchanged", CommandMode::Select, 2, true, false, false, "", "-", "x"},
        {"rotation handle", CommandMode::PartSheet, 0, true, false, false, "rot.cur", "rot.cur",
         "x"},
        {"edit over a part with motions", CommandMode::ShapeSelected, 0, true, false, false, "",
         "Actionclk.cur", "-1"},
        {"edit, off the handles: the arrow again", CommandMode::PartSelected, 3, false, false,
         false, "", "", "x"},
        {"walking", CommandMode::WalkThrough, 3, false, false, false, "", "Walkdef.cur", "3"},
        {"walking to a door", CommandMode::WalkThrough, 3, false, true, false, "", "Walkclk.cur",
         "3"},
        {"walking, plan", CommandMode::WalkThrough, 2, false, true, false, "", "scroll.cur", "4"},
        {"measuring", CommandMode::Measure, 1, false, false, false, "", "dragmesr.cur", "4"},
        {"sun check on the plan", CommandMode::SunlightCheckPoint, 2, false, false, false, "",
         "sunny.cur", "x"},
        {"sun check elsewhere", CommandMode::SunlightCheckPoint, 3, false, false, false, "", "",
         "x"},
        {"eyedropper", CommandMode::Eyedropper, 3, false, false, false, "", "spuit.cur", "x"},
    };
    // The handle rows need a selected part. The next test shows that in PartSelected mode without
    // one the pointer is left alone.
    CurrentSelection().SelectedPart = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell().CommandMode = c.mode;
        // A marker that no handler writes. Where a row still expects x, the pointer was set
        // without touching the navigation kind; 3, 4 or -1 shows that the kind was updated.
        Shell().CurrentCursorKind = "x";
        // The flag survives from one move to the next and stops a rotation pointer from being
        // loaded twice, so each row has to start with it off.
        View().RotateCursorShown = false;
        View().MouseDragState = 0;
        pointer.cursors.clear();
        pointer.actionPart = c.actionPart;
        pointer.walkAction = c.walkAction;
        pointer.wallHole = c.wallHole;
        pointer.rotation = c.rotation;
        // Button 0 with no press pending makes this a hover and not a drag step.
        MainWindow::DrawAreaPicture_MouseMove(c.pane, 0, 0, 10, 10);
        // A dash expects no SetPaneCursor call at all. Any other value expects exactly one call
        // with that file, so a pointer set twice in one move fails as well.
        EXPECT_EQ(pointer.cursors, c.cursor == "-" ? QStringList() : QStringList{c.cursor});
        EXPECT_EQ(Shell().CurrentCursorKind, c.kind);
    }
    // The navigation pointer is loaded again only when its kind changes.
    Shell().CommandMode = CommandMode::Idle;
    pointer.cursors.clear();
    pointer.actionPart = pointer.wallHole = false;
    // The last row left the kind at x, so the first move loads the pointer and stores its kind.
    // The second finds the kind unchanged and loads nothing, which leaves one entry for two moves.
    MainWindow::DrawAreaPicture_MouseMove(3, 0, 0, 10, 10);
    MainWindow::DrawAreaPicture_MouseMove(3, 0, 0, 12, 10);
    EXPECT_EQ(pointer.cursors, QStringList{"Rotate3.cur"});
    CurrentSelection().SelectedPart = -1;
    // pointer is a local object that ends with this test body, so the fixture's tools are
    // registered again while it still exists.
    view::SetPaneTools(&tools);
}

// Moves one after another over the selection: the rotation pointer is loaded once on the way
// onto a handle, the arrow comes back off it, and with nothing selected the pointer stays.
TEST_F(MouseTest, TheRotationPointerIsLoadedOnceAndNothingSelectedLeavesThePointer) {
    PointerTools pointer;
    view::SetPaneTools(&pointer);
    Shell().CommandMode = CommandMode::PartSelected;
    View().RotateCursorShown = false;
    struct Step {
        const char* what;
        int32_t selected;
        const char* rotation;
        QStringList cursors;
    } steps[] = {
        {"onto a rotation handle", 1, "rotate2.cur", {"rotate2.cur"}},
        {"on along the same handle", 1, "rotate2.cur", {}},
        {"off the handles", 1, "", {""}},
        {"off again", 1, "", {""}},
        {"back onto the handle", 1, "rotate2.cur", {"rotate2.cur"}},
        {"the selection gone", -1, "", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // With -1 in the last step there is no handle target, so no call is made although the
        // rotation pointer was still marked as shown.
        CurrentSelection().SelectedPart = step.selected;
        pointer.cursors.clear();
        pointer.rotation = step.rotation;
        MainWindow::DrawAreaPicture_MouseMove(1, 0, 0, 20, 20);
        EXPECT_EQ(pointer.cursors, step.cursors);
    }
    CurrentSelection().SelectedPart = -1;
    view::SetPaneTools(&tools);
}

// The figure follows with the shift state of the move, as a drag step would have it.
TEST_F(MouseTest, RubberFiguresFollowAHoveringPointer) {
    PointerTools pointer;
    view::SetPaneTools(&pointer);
    // Idle has no figure to follow. The log is compared whole, so its missing third entry proves
    // that Hover is not called there.
    for (CommandMode mode : {CommandMode::ShapeDrawing, CommandMode::Measure, CommandMode::Idle}) {
        Shell().CommandMode = mode;
        // No button is held and the shift state is 1, which must arrive unchanged as the last
        // number of each Hover entry.
        MainWindow::DrawAreaPicture_MouseMove(2, 0, 1, 5, 5);
    }
    EXPECT_EQ(pointer.log,
              QStringList({QString("Hover(%1,2,1)").arg(int(PaneAction::ShapeCreation)),
                           QString("Hover(%1,2,1)").arg(int(PaneAction::Measure))}));
    view::SetPaneTools(&tools);
}

} // namespace
