/*
 * Changes the parts layer mode and puts selectors, selection, model and floor tabs back to their
 * first or zero state to match it. Control handlers are held off while the selectors move, and the
 * tabs and command mode are redone once the new mode is in place.
 */
#include "ui/QW_MAIN_window_helpers.h"

#include "ui/CurrentSelection.h"
#include "ui/FeatureSteps.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>


namespace tessaline::QW_MAIN {

namespace {
void FirstEntry(QW_UICTL::PartList& list) {
    // An empty list keeps its current index, since 0 would name an entry it does not have.
    if (!list.entries.empty())
        list.current = 0;
}
} // namespace

void SetPartsLayerMode(int16_t mode, const std::function<void()>& afterSelectors) {
    if (mode == Ui().PartsLayerMode)
        return;
    // The selectors change by program here; their handlers must not act on it.
    Ui().ControlEventsEnabled = 0;
    MainWindowForm& w = MainWindow::form();
    FirstEntry(Ui().PartsLayerCombo);
    if (w.ShellControls && MainWindow::Controls().MainToolBar)
        MainWindow::Controls().MainToolBar->SetItemValue(55, 0);
    FirstEntry(Ui().AllocateCombo);
    if (afterSelectors)
        afterSelectors();
    auto& sel = CurrentSelection();
    sel.LevelPart = 0;
    Kxi_SetCurrentParts(0);
    sel.LayerPart = 0;
    Kxi_SetAllocateLayer(0);
    // RebuildFloorTabs reads the mode to choose which list fills the strip, so the mode must be
    // stored before that call.
    Ui().PartsLayerMode = mode;
    QW_UICTL::MirrorHiddenCombos();
    Ui().ControlEventsEnabled = -1;
    QW_UICTL::RebuildFloorTabs(0);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}


} // namespace tessaline::QW_MAIN
