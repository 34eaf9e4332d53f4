/*
 * Receives the mouse events of the four drawing panes and passes each to the tool that the command
 * mode calls for. A press saves the draw settings and may open an undo record, moves beyond a
 * small threshold switch to quick drawing, and the release restores the settings and closes the
 * record. MouseDragState carries this between the handlers: 0 is idle, -1 pressed but not yet
 * moved, -2 dragging. The tools come through the installed PaneTools and optional hooks, and
 * several of them may take an event before the mode's own action is tried.
 */
#include "viewpoints/Viw_LinePath.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_pick.h"
#include "shell/qw_main/cursors.h"

#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/ContextMenu.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <cmath>

namespace tessaline::view {

// Holds the installed tools without owning them: deleting this record leaves the PaneTools object
// alone.
struct PaneToolValues {
    PaneTools* g_tools = nullptr;
};

namespace {
PaneToolValues& Installed() {
    return Made(View().PaneToolsInUse);
}
} // namespace

void PaneTools::BeginRecording(int32_t type, const QString& caption, const QString& log) {
    Undo().BeginRecording(type, caption, log);
}
bool PaneTools::WallHoleMode() {
    return MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
           MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked();
}
void PaneTools::EndRecording() {
    Undo().EndRecording();
}
void PaneTools::CancelRecording() {
    Undo().CancelRecording();
}

// With nothing installed, a plain PaneTools answers with its base behaviour, so callers need no
// null check.
PaneTools& Tools() {
    static PaneTools idle;
    return Installed().g_tools ? *Installed().g_tools : idle;
}

// The object must outlive its use here, as only the pointer is kept. Passing null returns to the
// idle tools.
void SetPaneTools(PaneTools* tools) {
    Installed().g_tools = tools;
}

// One table serves the whole program. Entries may be empty, so the handlers test each one before
// calling it.
PaneHooks& PaneHooksTable() {
    static PaneHooks hooks;
    return hooks;
}

// Maps mode and phase to an action and changes no state, so it can be asked at any time. Some
// modes act in certain phases only: Measure answers to press and release but not to a drag, and
// Eyedropper only to the release. dialogCameraDrag matters for ViewpointDialog alone.
PaneAction ActionFor(CommandMode mode, PanePhase phase, bool dialogCameraDrag) {
    const bool press = phase == PanePhase::Press, release = phase == PanePhase::Release;
    switch (mode) {
    case CommandMode::Idle:
    case CommandMode::NumericViewpoint:
        return PaneAction::Camera;
    case CommandMode::Select:
        return press ? PaneAction::Selection : PaneAction::None;
    case CommandMode::PartSelected:
    case CommandMode::PartSheet:
    case CommandMode::ShapeSelected:
    case CommandMode::ShapeDialog:
    case CommandMode::MultipleSelection:
    case CommandMode::GroupSheet:
        return PaneAction::Edit;
    case CommandMode::LightDialog:
    case CommandMode::LightPalette:
        return press ? PaneAction::None : PaneAction::Light;
    case CommandMode::ViewpointDialog:
        return dialogCameraDrag ? PaneAction::DialogCamera : PaneAction::None;
    case CommandMode::PickResult:
        return press ? PaneAction::ResultPick : PaneAction::None;
    case CommandMode::ShapeDrawing:
        return PaneAction::ShapeCreation;
    case CommandMode::SensorDefinition:
        return PaneAction::Sensor;
    case CommandMode::WalkThrough:
        return PaneAction::Walk;
    case CommandMode::Measure:
        return phase == PanePhase::Drag ? PaneAction::None : PaneAction::Measure;
    case CommandMode::SunlightCheckPoint:
        return release ? PaneAction::SunCheck : PaneAction::None;
    case CommandMode::InteriorCheck:
        return release ? PaneAction::InteriorCheck : PaneAction::None;
    case CommandMode::Eyedropper:
        return release ? PaneAction::Eyedropper : PaneAction::None;
    case CommandMode::MaterialDialog:
    case CommandMode::VideoOutput:
    case CommandMode::ImageChoice:
    case CommandMode::WalkPlayback:
    case CommandMode::OtherWalk:
    case CommandMode::Rendering:
    case CommandMode::SunlightPalette:
    case CommandMode::Startup:
        return PaneAction::None;
    }
    // Reached only by a value outside the listed modes. The switch has no default, which lets a
    // compiler warn when a new mode is not handled.
    return PaneAction::None;
}

} // namespace tessaline::view

namespace tessaline::MainWindow {

// Lives from press to release, so that the release knows which kind of undo record it has to
// close.
struct PanePressValues {
    int32_t openRecord = 0; // undo type the press opened, 0 none
};

namespace detail {
namespace {
PanePressValues& Mouse() {
    return Made(View().PanePress);
}
} // namespace
} // namespace detail

using detail::Mouse;

namespace {
constexpr int16_t kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int32_t kShadowOption = 65536;
constexpr int16_t kPerspective = 3;
const QString kViewChange = QStringLiteral("視点変更");
const QString kPressPlace = QStringLiteral("MainWindow.DrawAreaPicture_MouseDown");

// In this state presses in the perspective pane steer the walk, which is why the right button is
// let through there.
bool ClickWalk(int16_t pane) {
    return pane == kPerspective && Shell().CommandMode == CommandMode::WalkThrough &&
           Shell().WalkOperateMode == 1;
}

// Camera dragging in the flat panes counts only while the zoom camera is off.
bool OrthoCameraDrag() {
    return Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag &&
           Shell().BothViewMode == ZoomCameraMode::Off;
}

// Undo records of a press must be opened here, otherwise the release would not know that one is
// open.
void Begin(int32_t type, const QString& caption, const QString& log) {
    view::Tools().BeginRecording(type, caption, log);
    Mouse().openRecord = type;
}

// The selection press is ignored while the output-range editor runs, so it opens no record.
bool OutputRangeActive() {
    int16_t mode = 0, status = 0;
    return OutputRangeState(mode, status);
}

// Opens type 6 for a perspective camera change, 7 for one made in the flat panes and 3 for a
// placement. Modes not covered open nothing. It runs before the tool acts, so the tool's changes
// fall inside the record.
void OpenPressRecord(int16_t pane) {
    const CommandMode mode = Shell().CommandMode;
    const QString perspective = QStringLiteral("パース図視点変更 ") + kPressPlace;
    if (mode == CommandMode::Idle || mode == CommandMode::NumericViewpoint) {
        if (pane != kPerspective && OrthoCameraDrag())
            Begin(7, kViewChange, QStringLiteral("三面図視点変更 ") + kPressPlace);
        else
            Begin(6, kViewChange, perspective);
    } else if (mode == CommandMode::ViewpointDialog && view::Tools().DialogCameraDrag()) {
        Begin(6, kViewChange, kPressPlace);
    } else if (mode == CommandMode::WalkThrough && pane != kPerspective) {
        // A press in the perspective pane opens no record while walking; CloseReleaseRecord allows
        // for that.
        Begin(OrthoCameraDrag() ? 7 : 6, kViewChange, kPressPlace);
    } else if ((IsSelecting(mode) || mode == CommandMode::MultipleSelection ||
                mode == CommandMode::GroupSheet) &&
               View().ShapeDialogKind == -1 && !OutputRangeActive()) {
        Begin(3, QStringLiteral("配置"), QStringLiteral("配置:") + kPressPlace);
    }
}

// Camera records end with the release; a placement record only when something moved.
void CloseReleaseRecord(bool dragged) {
    const int32_t type = Mouse().openRecord;
    Mouse().openRecord = 0;
    if (type == 3 && !dragged)
        view::Tools().CancelRecording();
    else if (type != 0 || Shell().CommandMode == CommandMode::WalkThrough)
        view::Tools().EndRecording();
}

} // namespace

// Ends an open record early and keeps its contents. Clearing openRecord first means that a later
// release does not take it for still open.
void ClosePaneRecord() {
    if (Mouse().openRecord == 0)
        return;
    Mouse().openRecord = 0;
    view::Tools().EndRecording();
}

namespace {

// Must run before StartQuickDrawing changes the engine, since RestoreDrawSettings writes back
// exactly these values.
void SaveDrawSettings() {
    auto& engine = view::Engine();
    View().SavedShadingMode = engine.GetShadingMode();
    View().SavedTextureMode = engine.GetTextureMode();
    View().SavedShadowOption = engine.GetDrawOption(kShadowOption);
}

// Also brings back the perspective plane as it was at the press and ends the engine's drag mode.
// It is harmless when quick drawing never started, as the saved values then still match the press.
void RestoreDrawSettings() {
    auto& engine = view::Engine();
    engine.SetShadingMode(View().SavedShadingMode);
    engine.SetTextureMode(View().SavedTextureMode);
    engine.SetDrawOption(kShadowOption, View().SavedShadowOption);
    SetPerspectivePlane(View().SavedPersMovePlane);
    engine.SetDragMode(0);
}

// Shading, textures and shadows the drag switches off so that dragging stays fluid.
void StartQuickDrawing() {
    auto& engine = view::Engine();
    const int32_t flags = DragDrawFlags();
    const CommandMode mode = Shell().CommandMode;
    bool shading = false, textures = false, shadows = false;
    // In these modes bit 1 of the flags turns off shading and bit 2 textures, while shadows follow
    // a setting of their own.
    if (((mode == CommandMode::Idle || mode == CommandMode::NumericViewpoint) &&
         Shell().BothViewMode == ZoomCameraMode::Off) ||
        IsSelecting(mode) || mode == CommandMode::Eyedropper ||
        (mode == CommandMode::ViewpointDialog && view::Tools().DialogCameraDrag())) {
        shading = flags & 1;
        textures = flags & 2;
        shadows = !KeepShadowInDrag();
    } else if (mode == CommandMode::WalkThrough || mode == CommandMode::OtherWalk) {
        // Walking needs bit 8 as well: flags of 3 change neither shading nor textures here, flags
        // of 11 switch both off.
        shading = (flags & 8) && (flags & 1);
        textures = (flags & 8) && (flags & 2);
        shadows = !KeepShadowInWalk();
    }
    if (shading)
        engine.SetShadingMode(0);
    if (textures)
        engine.SetTextureMode(0);
    if (shadows)
        engine.SetDrawOption(kShadowOption, 0);
}

// True when a refresh is pending and this pane is not marked dirty; the mouse event is then
// ignored. The range test comes first because it guards the array index.
bool DroppedByRefresh(int16_t pane) {
    return pane >= 0 && pane < 4 && View().PaneDirty[pane] == 0 && View().RefreshPending == 1;
}

// The pointer of the panes; a navigation or tool pointer is loaded again only when its kind
// changes. An empty file is the default pointer.
void ChoosePointer(int16_t pane, float x, float y) {
    auto& tools = view::Tools();
    const bool perspective = pane == kPerspective;
    const QString paneKind = perspective ? QStringLiteral("3") : QStringLiteral("4");
    // Loads the file and notes its kind, so further moves over a pane of the same kind cost
    // nothing.
    auto setKind = [&](const QString& file, const QString& kind) {
        if (Shell().CurrentCursorKind != kind) {
            tools.SetPaneCursor(file);
            QW_MAIN::SetCursorKind(kind);
        }
    };
    auto navigation = [&] {
        setKind(perspective ? Shell().PersCursorFile : Shell().OrthoCursorFile, paneKind);
    };
    // Reports whether a part with an action lies under the pointer. Its pointer is loaded outside
    // setKind, so the kind is marked stale for the usual pointer to be loaded again once the part
    // is left.
    auto actionPart = [&] {
        if (!tools.ActionPartAt(pane, x, y))
            return false;
        tools.SetPaneCursor(QStringLiteral("Actionclk.cur"));
        QW_MAIN::MarkCursorStale();
        return true;
    };
    // Cutting wall holes overrides the pointer of every command mode.
    if (tools.WallHoleMode()) {
        setKind(QStringLiteral("dragwlhl.cur"), paneKind);
        return;
    }
    switch (Shell().CommandMode) {
    case CommandMode::Idle:
    case CommandMode::NumericViewpoint:
        // Flat panes go straight to the navigation pointer; action parts are looked for in the
        // perspective pane only.
        if (!perspective || !actionPart())
            navigation();
        break;
    case CommandMode::Select:
        if (perspective && !actionPart())
            tools.SetPaneCursor(QString());
        break;
    case CommandMode::PartSelected:
    case CommandMode::PartSheet:
    case CommandMode::ShapeSelected:
    case CommandMode::ShapeDialog:
        // During a press or drag the state is negative and the pointer stays as it was.
        if (View().MouseDragState >= 0) {
            // Read before RotationPointerAt is called, so the test below sees the state left by
            // the previous move.
            const bool rotationShown = View().RotateCursorShown;
            const QString rotation = tools.RotationPointerAt(pane, x, y);
            // The rotation pointer is loaded on the way onto the handle, not at every move over
            // it. Off a rotation handle the arrow comes back, unless a part with motions is
            // there; with nothing selected the pointer stays as it is.
            if (!rotation.isEmpty()) {
                if (!rotationShown)
                    tools.SetPaneCursor(rotation);
            } else if (!actionPart() && MainWindow::HasHandleTarget()) {
                tools.SetPaneCursor(QString());
            }
        }
        break;
    case CommandMode::WalkThrough:
        if (perspective) {
            tools.SetPaneCursor(tools.WalkActionPartAt(pane, x, y) ? QStringLiteral("Walkclk.cur")
                                                                   : QStringLiteral("Walkdef.cur"));
            // The kind is noted although the walk pointer is loaded at every move, so that
            // entering a flat pane is seen as a change.
            QW_MAIN::SetCursorKind(paneKind);
        } else {
            navigation();
        }
        break;
    case CommandMode::Measure:
        setKind(QStringLiteral("dragmesr.cur"), paneKind);
        break;
    case CommandMode::SunlightCheckPoint:
        tools.SetPaneCursor(pane == 2 ? QStringLiteral("sunny.cur") : QString());
        break;
    case CommandMode::InteriorCheck:
        tools.SetPaneCursor(perspective ? QStringLiteral("diag1.cur") : QString());
        break;
    case CommandMode::Eyedropper:
        tools.SetPaneCursor(perspective ? QStringLiteral("spuit.cur") : QString());
        break;
    default:
        break;
    }
}
} // namespace

// Early returns sort out carried items, pending refreshes and the right button before any drag
// state is set. What remains is offered to the sweep route, then to the special tools, and last to
// the action of the command mode.
void DrawAreaPicture_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    auto& tools = view::Tools();
    const auto& hooks = view::PaneHooksTable();
    // DragSource is 0 while an item is being carried. A left press drops it, sets the source to -1
    // and does nothing else.
    if (Button == kLeft && View().DragSource == 0) {
        if (hooks.DropCarriedItem)
            hooks.DropCarriedItem(Index, X, Y);
        View().DragSource = -1;
        return;
    }
    if (hooks.StopExteriorTurn)
        hooks.StopExteriorTurn();
    // Stored ahead of the returns below, since the move and double click handlers go by the last
    // button pressed.
    View().LastButton = Button;
    if (DroppedByRefresh(Index))
        return;
    tools.SetRedrawTimer(0);
    View().ActivePane = Index;
    View().ActivePaneRedrawPending = 0;
    // Elsewhere a right press waits for its release, which opens the context menu.
    if (Button == kRight && !ClickWalk(Index))
        return;
    // Only a press from idle saves the settings. A second button pressed during a drag would
    // otherwise save the reduced ones, and the release could not bring the full ones back.
    if (View().MouseDragState == 0)
        SaveDrawSettings();
    View().SavedPersMovePlane = CurrentSelection().PerspectivePlane;
    View().LastPressedPane = Index;
    View().PressX = View().LastX = X;
    View().PressY = View().LastY = Y;
    // A sweep route's point is held like any press: a drag switches to quick drawing and the
    // release puts the drawing back.
    if (tools.SweepRouteEvent(view::PanePhase::Press, Index, Button, X, Y)) {
        View().MouseDragState = -1;
        return;
    }
    // A press taken here does not set the drag state, so the moves that follow start no drag by
    // themselves.
    if (tools.TakeEvent(view::PanePhase::Press, Index, Button, Shift, X, Y))
        return;
    View().MouseDragState = -1;
    // The middle button moves the camera whatever the command mode is, and opens an undo record
    // only in the perspective pane.
    if (Button == kMiddle) {
        if (Index == kPerspective)
            Begin(6, kViewChange, QStringLiteral("パース図視点変更 ") + kPressPlace);
        tools.MiddleCamera(view::PanePhase::Press, Index, Shift, X, Y);
    } else {
        OpenPressRecord(Index);
        // The mode is read again here, after the record is open, and modes without a press action
        // stop at None.
        const auto action =
            view::ActionFor(Shell().CommandMode, view::PanePhase::Press, tools.DialogCameraDrag());
        if (action != view::PaneAction::None)
            tools.Act(action, view::PanePhase::Press, Index, Button, Shift, X, Y);
    }
    if (View().DragSource == 0) {
        // A carried item is given up by any other button, with the parts it placed.
        QW_MAIN::ResetDragState(true);
    }
    SetCtrlKedDownMode(0);
}

// Runs with and without a button held. After the interceptors it chooses the pointer, then handles
// either hovering or dragging according to MouseDragState.
void DrawAreaPicture_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    auto& tools = view::Tools();
    const auto& hooks = view::PaneHooksTable();
    if (hooks.ResetNaviHoverImages)
        hooks.ResetNaviHoverImages();
    // Button can hold several buttons at once during a move, hence the bit test. Right drags pass
    // only for the walk.
    if ((Button & kRight) &&
        !(Shell().CommandMode == CommandMode::WalkThrough && Shell().WalkOperateMode == 1))
        return;
    if (hooks.DownloadRunning && hooks.DownloadRunning())
        return;
    if (tools.TakeEvent(view::PanePhase::Drag, Index, Button, Shift, X, Y))
        return;
    if (View().DragSource == 0) {
        if (hooks.CarryItemOver)
            hooks.CarryItemOver(Index, X, Y);
        return;
    }
    // Over a section point or trim handle the output-range editor shows its own pointer.
    const auto changedCursor = view::OutputRequestsTable().OutputRange_ChangedCursor;
    if (!(changedCursor && changedCursor(Index)))
        ChoosePointer(Index, X, Y);
    // No press is being held, so only the rubber bands of shape drawing and measuring follow the
    // pointer.
    if (View().MouseDragState >= 0) {
        if (Shell().CommandMode == CommandMode::ShapeDrawing)
            tools.Hover(view::PaneAction::ShapeCreation, Index, Shift, X, Y);
        else if (Shell().CommandMode == CommandMode::Measure)
            tools.Hover(view::PaneAction::Measure, Index, Shift, X, Y);
        return;
    }
    if (View().MouseDragState == -1) {
        // Small jitter still counts as a click. After a press at (100,100), a move to (101,99) is
        // ignored and one to (102,100) starts the drag. Once the state is -2 this test is skipped,
        // so returning to the start does not undo the drag.
        if (std::fabs(X - View().PressX) <= 1 && std::fabs(Y - View().PressY) <= 1)
            return;
        View().MouseDragState = -2;
        // Runs once per drag, on the step from -1 to -2.
        StartQuickDrawing();
    }
    if (tools.SweepRouteEvent(view::PanePhase::Drag, Index, Button, X, Y))
        return;
    // A part moved over the bottom palette shows the delete pointer and stays where it is.
    if (View().LastButton != kMiddle && MovesSelection(Shell().CommandMode) &&
        hooks.CheckDeleteDropArea && hooks.CheckDeleteDropArea(Index, X, Y))
        return;
    // Stays on until RestoreDrawSettings sets it back to 0 at the release.
    view::Engine().SetDragMode(1);
    if (View().LastButton == kMiddle) {
        tools.MiddleCamera(view::PanePhase::Drag, Index, Shift, X, Y);
    } else {
        // The action gets the button that was pressed, not the Button of this move, which may
        // combine several.
        const auto action =
            view::ActionFor(Shell().CommandMode, view::PanePhase::Drag, tools.DialogCameraDrag());
        if (action != view::PaneAction::None)
            tools.Act(action, view::PanePhase::Drag, Index, View().LastButton, Shift, X, Y);
    }
    // A right drag of the walk only turns the view; the walk timer steps from the press to the
    // last point, so the last point stays at the press and the walker stands still.
    if (!(Shell().CommandMode == CommandMode::WalkThrough && View().LastButton == kRight &&
          Shell().WalkOperateMode == 1)) {
        // Updated after the action, so the tool can still read the previous point and work out how
        // far the pointer moved.
        View().LastX = X;
        View().LastY = Y;
    }
    if (Shell().CommandMode != CommandMode::WalkThrough)
        MarkModified();
}

namespace {
// Ends a right click or a right drag. The order of the tests decides who gets the release, and
// TakeEvent is called at most once, either before or after the sunlight check.
void RightRelease(int16_t pane, int16_t shift, float x, float y) {
    auto& tools = view::Tools();
    // The two-point view, the walk path on the plan and the section line come first. Past them
    // the sunlight check's point setting ends before the output-range editor sees the release.
    const bool modal = View().TwoPnt.TwoPointActive || (pane == 2 && View().LinePathEditing) ||
                       View().m_clsSection;
    if (modal && tools.TakeEvent(view::PanePhase::Release, pane, kRight, shift, x, y))
        return;
    if (Shell().CommandMode == CommandMode::SunlightCheckPoint) {
        tools.Act(view::PaneAction::SunCheck, view::PanePhase::Release, pane, kRight, shift, x, y);
        return;
    }
    if (!modal && tools.TakeEvent(view::PanePhase::Release, pane, kRight, shift, x, y))
        return;
    if (Shell().CommandMode == CommandMode::PartSheet ||
        Shell().CommandMode == CommandMode::ShapeDialog)
        return;
    if (ClickWalk(pane)) {
        // The right press of a click walk saved the settings and may have started quick drawing,
        // so they are restored here just as for the other buttons.
        RestoreDrawSettings();
        // Still -1 means the button was released without a drag, so the click is used for the
        // selection.
        if (View().MouseDragState == -1)
            Mai_SetSelectPartsDirection();
        SetPickedHandle(-1);
        View().MouseDragState = 0;
    } else if (View().MouseDragState == 0) {
        View().LastX = x;
        View().LastY = y;
        tools.ContextMenu(pane, x, y);
    }
}
} // namespace

// Undoes what the press and drag set up: the draw settings come first, then the tool's own
// release, then the undo record, and the drag state is cleared last.
void DrawAreaPicture_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
    auto& tools = view::Tools();
    const auto& hooks = view::PaneHooksTable();
    // The counterpart of the left press that drops a carried item: a right release gives it up.
    if (Button == kRight && View().DragSource == 0) {
        if (hooks.GiveUpCarriedItem)
            hooks.GiveUpCarriedItem();
        View().DragSource = -1;
        return;
    }
    if (hooks.EndMaterialDropUndo)
        hooks.EndMaterialDropUndo();
    // Lets DrawAreaPicture_Paint redraw the panes again.
    View().LayoutInProgress = 0;
    tools.SetRedrawTimer(0);
    View().ActivePane = Index;
    View().ActivePaneRedrawPending = 0;
    if (DroppedByRefresh(Index))
        return;
    if (Button == kRight) {
        RightRelease(Index, Shift, X, Y);
        return;
    }
    // Done before any tool sees the release, so whatever it draws uses the full settings again.
    RestoreDrawSettings();
    if (tools.SweepRouteEvent(view::PanePhase::Release, Index, Button, X, Y) ||
        tools.TakeEvent(view::PanePhase::Release, Index, Button, Shift, X, Y)) {
        View().MouseDragState = 0;
        return;
    }
    // Kept for the record and the mode update below, because MouseDragState may not hold the value
    // any longer by then.
    const bool dragged = View().MouseDragState == -2;
    // Released over the bottom palette, the move becomes a delete with its own undo step.
    if (dragged && Button == kLeft && MovesSelection(Shell().CommandMode) &&
        hooks.DeleteByDropOnPalette && hooks.DeleteByDropOnPalette(Index, X, Y)) {
        // The delete brings its own undo step, so the press record must no longer count as open;
        // otherwise a later release would try to close it.
        Mouse().openRecord = 0;
        QW_MAIN::RedrawViewsByKind(5);
        const auto& sel = CurrentSelection();
        PRT_ALOC::UpdatePasteStep(sel.SelectedPart, sel.ShapeModel, sel.ShapeNumber);
        UpdateReCalcWireFlag();
        View().MouseDragState = 0;
        SetPickedHandle(-1);
        return;
    }
    bool asLeft = Button == kLeft;
    if (Button == kMiddle) {
        tools.MiddleCamera(view::PanePhase::Release, Index, Shift, X, Y);
        // In Idle a middle release also runs the action of a left one; in other modes the middle
        // camera has already done all there is to do.
        asLeft = Shell().CommandMode == CommandMode::Idle;
    }
    if (asLeft) {
        const auto action = view::ActionFor(Shell().CommandMode, view::PanePhase::Release,
                                            tools.DialogCameraDrag());
        if (action != view::PaneAction::None)
            tools.Act(action, view::PanePhase::Release, Index, Button, Shift, X, Y);
    }
    // Comes after the action, so that the tool's final changes still belong to the record.
    CloseReleaseRecord(dragged);
    // The command mode is applied again only after a real drag, and not while walking.
    if (Shell().CommandMode != CommandMode::WalkThrough &&
        Shell().CommandMode != CommandMode::OtherWalk && dragged)
        view::Host().ApplyCommandMode();
    View().MouseDragState = 0;
    SetPickedHandle(-1);
}

// Gives the double click to the first taker: the walk path on the plan, the section line, the
// output-range editor and last the walk itself.
void DrawAreaPicture_DblClick(int16_t Index) {
    if (View().LastButton != kLeft)
        return;
    if (Index == 2 && View().LinePathEditing) {
        Viw_LinePath::OnDblClick();
        return;
    }
    if (Index == 2 && View().m_clsSection)
        return;
    // While the output-range editor runs the double click never walks: in its view step it is
    // a press on the plan at the last point (the editor takes it up to edit the shown section
    // line, else it goes on as any press does); in its other steps it does nothing.
    const auto& output = view::OutputRequestsTable();
    int32_t rangeMode = 0, rangeStatus = 0;
    if (output.OutputRangeModeStatus && output.OutputRangeModeStatus(rangeMode, rangeStatus)) {
        // The press is replayed without Shift at the last stored point, because the double click
        // event carries no position.
        if (rangeMode == 4 && Index == 2)
            DrawAreaPicture_MouseDown(Index, View().LastButton, 0, View().LastX, View().LastY);
        return;
    }
    // In a click walk the single presses already steer, so a double click must not start another
    // walk.
    if (!ClickWalk(Index))
        view::Tools().DoubleClickWalk(Index);
}

void DrawAreaPicture_Paint(int16_t Index) {
    // The camera lines of the plan and elevations are drawn only in panes painted once.
    if (Index >= 0 && Index <= 2)
        View().PanePainted[Index] = true;
    // While a layout is in progress, painting is held back.
    if (View().LayoutInProgress == 0)
        QW_MAIN::RedrawView(Index, true);
}

// Must run after the window has created its panes, because panes that do not exist are skipped and
// not connected later.
void ConnectPaneEvents(MainWindowForm& window) {
    for (int16_t i = 0; i < view::kPaneCount; ++i) {
        if (!window.DrawAreaPicture.Exists(i))
            continue;
        PictureBox* pane = &window.DrawAreaPicture(i);
        // Moves without a button count as well: they choose the pointer and draw the rubber
        // bands of shape creation and measuring.
        pane->setMouseTracking(true);
        // The pane is also the context object, so each connection ends with it. The index is
        // captured by value because i changes with every turn of the loop.
        QObject::connect(pane, &PictureBox::MouseDown, pane,
                         [i](int16_t b, int16_t s, float x, float y) {
                             DrawAreaPicture_MouseDown(i, b, s, x, y);
                         });
        QObject::connect(pane, &PictureBox::MouseMove, pane,
                         [i](int16_t b, int16_t s, float x, float y) {
                             DrawAreaPicture_MouseMove(i, b, s, x, y);
                         });
        QObject::connect(pane, &PictureBox::MouseUp, pane,
                         [i](int16_t b, int16_t s, float x, float y) {
                             DrawAreaPicture_MouseUp(i, b, s, x, y);
                         });
        QObject::connect(pane, &PictureBox::DblClick, pane, [i] { DrawAreaPicture_DblClick(i); });
        QObject::connect(pane, &PictureBox::Paint, pane, [i] { DrawAreaPicture_Paint(i); });
    }
    ConnectPaneKeys(window);
}

} // namespace tessaline::MainWindow

// The deletion stands in this file because PaneToolValues is complete only here, while the view
// state holds it behind a pointer.
template <>
void tessaline::StateDeleter<tessaline::view::PaneToolValues>::operator()(
    tessaline::view::PaneToolValues* p) const {
    delete p;
}

// Kept here for the same reason: PanePressValues is defined in this file alone.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::PanePressValues>::operator()(
    tessaline::MainWindow::PanePressValues* p) const {
    delete p;
}
