// The view folder's program-wide values in one object, kept for the whole run:
// View().UserEventsEnabled. Each group of values is declared beside what it belongs to;
// ResetViewState() puts them all back to the values the program starts with.
#pragma once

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

struct ViewState : MainWindowDisplayValues,
                   MainWindow::MainWindowKeysValues,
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
    SubsystemState<view::PaneToolValues> PaneToolsInUse;
    SubsystemState<view::EngineValues> EngineInUse;
    SubsystemState<OtherFormValues> OtherForm;
    SubsystemState<clsVidiviViews::ViewsValues> VidiviViews;
    SubsystemState<MainWindow::SectionCursorValues> SectionCursors;
    Viw_RemoveFormValues RemoveForm;
    Viw_NameFormValues NameForm;
    Env_SimFormValues SimForm;
};

template <> void StateDeleter<ViewState>::operator()(ViewState* p) const;

inline ViewState& View() {
    return FolderState<ViewState>::Get();
}
inline void ResetViewState() {
    FolderState<ViewState>::Reset();
}

} // namespace tessaline
