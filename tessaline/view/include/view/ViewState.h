// The view folder's program-wide values in one object, kept for the whole run:
// View().SelectionChangedByPress. Each group of values is declared beside what it belongs to;
// ResetViewState() puts them all back to the values the program starts with.
#pragma once

#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_keys.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_section.h"
#include "view/MainWindow_startview.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MenuItemStates.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/sweep_curves.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_NameForm.h"
#include "viewpoints/Viw_RemoveForm.h"
#include "viewpoints/Viw_SectionForm.h"
#include "viewpoints/Viw_TwoPnt.h"

namespace tessaline {

class clsMouseWheel;

// Whether the simulation settings dialog is open.
struct Env_SimFormValues {
    bool opened_ = false;
};

// The values that single source files keep to themselves (each file defines its type).
namespace view {
struct PaneToolValues;
struct EngineValues;
} // namespace view
struct OtherFormValues;
namespace clsVidiviViews {
struct ViewsValues;
} // namespace clsVidiviViews
namespace MainWindow {
struct SectionCursorValues;
} // namespace MainWindow
template <> void StateDeleter<view::PaneToolValues>::operator()(view::PaneToolValues* p) const;
template <> void StateDeleter<view::EngineValues>::operator()(view::EngineValues* p) const;
template <> void StateDeleter<OtherFormValues>::operator()(OtherFormValues* p) const;
template <>
void StateDeleter<clsVidiviViews::ViewsValues>::operator()(clsVidiviViews::ViewsValues* p) const;
template <>
void StateDeleter<MainWindow::SectionCursorValues>::operator()(
    MainWindow::SectionCursorValues* p) const;

struct StereoscopeValues;
namespace MainWindow {
struct PanePressValues;
struct SplitBarValues;
} // namespace MainWindow
namespace QW_GDIPLUS {
struct ImageHandleValues;
} // namespace QW_GDIPLUS
namespace QW_SELECT {
struct PickListValues;
} // namespace QW_SELECT
namespace QW_UTIL {
struct ScreenSaverValues;
} // namespace QW_UTIL
namespace view {
struct AttachedPaneValues;
struct WindowViewHostValues;
} // namespace view
namespace modMouseWheel {
struct WheelServiceValues;
} // namespace modMouseWheel
namespace QW_MAIN {
struct RedrawPassValues;
struct DrawTargetValues;
} // namespace QW_MAIN
template <> void StateDeleter<StereoscopeValues>::operator()(StereoscopeValues* p) const;
template <>
void StateDeleter<MainWindow::PanePressValues>::operator()(MainWindow::PanePressValues* p) const;
template <>
void StateDeleter<QW_GDIPLUS::ImageHandleValues>::operator()(
    QW_GDIPLUS::ImageHandleValues* p) const;
template <>
void StateDeleter<QW_SELECT::PickListValues>::operator()(QW_SELECT::PickListValues* p) const;
template <>
void StateDeleter<QW_UTIL::ScreenSaverValues>::operator()(QW_UTIL::ScreenSaverValues* p) const;
template <>
void StateDeleter<MainWindow::SplitBarValues>::operator()(MainWindow::SplitBarValues* p) const;
template <>
void StateDeleter<view::AttachedPaneValues>::operator()(view::AttachedPaneValues* p) const;
template <>
void StateDeleter<modMouseWheel::WheelServiceValues>::operator()(
    modMouseWheel::WheelServiceValues* p) const;
template <>
void StateDeleter<QW_MAIN::RedrawPassValues>::operator()(QW_MAIN::RedrawPassValues* p) const;
template <>
void StateDeleter<QW_MAIN::DrawTargetValues>::operator()(QW_MAIN::DrawTargetValues* p) const;
template <>
void StateDeleter<view::WindowViewHostValues>::operator()(view::WindowViewHostValues* p) const;

struct ViewState : MainWindow::MainWindowKeysValues,
                   MainWindow::MainWindowMeasureValues,
                   MainWindow::MainWindowMouseValues,
                   MainWindow::MainWindowPanekeysValues,
                   MainWindow::MainWindowPickValues,
                   MainWindow::MainWindowProjectionValues,
                   MainWindow::MainWindowSectionValues,
                   MainWindow::MainWindowStartviewValues,
                   MainWindow::MainWindowViewValues,
                   VIW_MAIN::MainWindowViewcmdsValues,
                   VIW_MAIN::ViwMainNavigateValues,
                   QW_MAIN::OverlaysValues,
                   QW_MAIN::RedrawValues,
                   QW_MAIN::SweepCurvesValues,
                   Viw_LinePath::ViwLinePathValues,
                   MainWindow::ViwSectionFormValues,
                   Viw_TwoPnt::ViwTwoPntValues,
                   view::MenuItemValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<view::PaneToolValues> PaneToolsInUse;
    SubsystemState<view::EngineValues> EngineInUse;
    SubsystemState<OtherFormValues> OtherForm;
    SubsystemState<clsVidiviViews::ViewsValues> VidiviViews;
    SubsystemState<MainWindow::SectionCursorValues> SectionCursors;
    Viw_RemoveFormValues RemoveForm;
    Viw_NameFormValues NameForm;
    Env_SimFormValues SimForm;
    SubsystemState<StereoscopeValues> Stereoscope;
    SubsystemState<MainWindow::PanePressValues> PanePress;
    SubsystemState<QW_GDIPLUS::ImageHandleValues> ImageHandles;
    SubsystemState<QW_SELECT::PickListValues> PickList;
    SubsystemState<QW_UTIL::ScreenSaverValues> ScreenSaverHold; // the screen saver held back
    SubsystemState<MainWindow::SplitBarValues> SplitBars;
    view::SplitterModel Splitter;
    // The wheel catcher the window's load makes and its quit deletes.
    clsMouseWheel* WheelCatcher = nullptr;
    SubsystemState<view::AttachedPaneValues> AttachedPanes;
    // The windows whose wheel is served.
    SubsystemState<modMouseWheel::WheelServiceValues> WheelService;
    SubsystemState<QW_MAIN::RedrawPassValues> RedrawPass;
    SubsystemState<QW_MAIN::DrawTargetValues> DrawTargets;
    SubsystemState<view::WindowViewHostValues> WindowViewHost;
};

template <> void StateDeleter<ViewState>::operator()(ViewState* p) const;

inline ViewState& View() {
    return FolderState<ViewState>::Get();
}
inline void ResetViewState() {
    FolderState<ViewState>::Reset();
}

// What the other folders change in the view's values goes through these, so that each change
// says what it means and the view sees every writer.

// The engine draw result is forgotten when the model and display flags start again.
inline void ResetActionInProgress() {
    View().ActionInProgress = 0;
}
// The axis indicators: 1 shows them (the environment's switch); outputs put 0 or -1 meanwhile
// and hand back the value they found.
inline void SetAxisDisplay(int16_t display) {
    View().AxisDisplay = display;
}
// 1 while a view image is written or copied (no camera marks), else 0.
inline void SetOutputInProgress(int16_t output) {
    View().OutputInProgress = output;
}
// An output's pictures are taken with this axis display and output flag, and the found ones
// are handed back the same way.
inline void SetOutputDecorations(int16_t axis, int16_t output) {
    View().AxisDisplay = axis;
    View().OutputInProgress = output;
}
// 1 while printing: the camera mark store follows the camera, nothing is drawn.
inline void SetPrintInProgress(int16_t printing) {
    View().PrintInProgress = printing;
}
// What is carried over the panes: -1 nothing, 0 a palette item, 1 to 3 the other drag sources.
inline void SetDragSource(int16_t source) {
    View().DragSource = source;
}
// The camera a drag or a warp starts from.
inline void SetDragStartView(const VIW_MAIN::CameraState& camera) {
    View().DragStartView = camera;
}
// Set while a drop picks in a pane other than the perspective pane.
inline void SetDropInOrthoPane(bool ortho) {
    View().DropInOrthoPane = ortho;
}
// A layout applies the pane rectangles (1); pane repaints wait for it.
inline void SetLayoutInProgress(int16_t inProgress) {
    View().LayoutInProgress = inProgress;
}
// The recorded walk paths are named from 1 again.
inline void ResetLinePathNames() {
    View().LinePath.PathNameCounter = 0;
}
// Whether a pane has had a paint event since its captions and camera marks were last held back.
inline void SetPanePainted(int16_t pane, bool painted) {
    View().PanePainted[size_t(pane)] = painted;
}
inline void SetAllPanesPainted(bool painted) {
    View().PanePainted.fill(painted);
}
// The roof and ceiling display the engine was given.
inline void RecordPartsDispMode(RoofDisplay mode) {
    View().PartsDispMode = mode;
}
// A walk path plays: the slider (1 eye height, 2 field of view) is moved by the user (true) and
// the playback leaves it alone, or follows the path again (false).
inline void SetPlaybackSliderOverride(int16_t slider, bool overridden) {
    View().PlaybackSliderOverride[size_t(slider)] = overridden;
}
// The walk palette's step button held down (its index), the action the slider timer repeats.
inline void SetPressedArrowButton(int16_t index) {
    View().PressedArrowButton = index;
}
// No proportion of the start is put back any more: the cross stays where it is put from now on.
void ForgetSavedSplitCross();
// The kind of the open shape property dialog, -1 none.
inline void SetShapeDialogKind(int16_t kind) {
    View().ShapeDialogKind = kind;
}
inline void SetTimelineEditorOpen(bool open) {
    View().TimelineEditorOpen = open;
}
// While set the fixed presets leave the camera alone.
inline void SetViewChangeUnderway(bool changing) {
    View().g_ViewChengeFlag = changing;
}
// A two-point viewpoint's glide has closed its undo record.
inline void SetTwoPointViewPending(bool pending) {
    View().TwoPointViewPending = pending;
}
// The walk code the held walk key or the walk pad walks by; -1 released.
inline void SetWalkKeyCode(int16_t code) {
    View().WalkKeyCode = code;
}
// The head panning's tilt of a walk playback, in degrees.
inline void SetPanTilt(float tilt) {
    View().PanTilt = tilt;
}
// The section view is no longer shown.
inline void EndSectionView() {
    View().m_SectionView = false;
}
// The model's section is let go at the quit.
inline void ReleaseSection() {
    View().m_clsSection.reset();
}

} // namespace tessaline
