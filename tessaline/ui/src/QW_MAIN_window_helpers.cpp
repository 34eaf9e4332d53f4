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
    if (!list.entries.empty())
        list.current = 0;
}
} // namespace

void SetPartsLayerMode(int16_t mode) {
    if (mode == Ui().PartsLayerMode)
        return;
    // The selectors change by program here; their handlers must not act on it.
    Ui().ControlEventsEnabled = 0;
    MainWindowForm& w = MainWindow::form();
    FirstEntry(Ui().PartsLayerCombo);
    if (w.ShellControls && MainWindow::Controls().MainToolBar)
        MainWindow::Controls().MainToolBar->SetItemValue(55, 0);
    FirstEntry(Ui().AllocateCombo);
    auto& sel = CurrentSelection();
    sel.LevelPart = 0;
    Kxi_SetCurrentParts(0);
    sel.LayerPart = 0;
    Kxi_SetAllocateLayer(0);
    Ui().PartsLayerMode = mode;
    QW_UICTL::MirrorHiddenCombos();
    Ui().ControlEventsEnabled = -1;
    QW_UICTL::RebuildFloorTabs(0);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void CheckShapeCreateMenu(int16_t kind) {
    using MainWindow::HasMenu;
    using MainWindow::Menu;
    const QString name = QStringLiteral("ModelCreate");
    for (int16_t i = 0; i <= 10; ++i)
        if (HasMenu(name, i))
            Menu(name, i).SetChecked(false);
    if (HasMenu(name, 11))
        Menu(name, 11).SetEnabled(Shell().PluginMenuShow != 0);
    if (kind == -1 && View().DrawLinesMode == 1 &&
        MainWindow::ModeChangeStepsTable().ClearDragDiagram)
        for (int16_t pane = 0; pane <= 3; ++pane)
            MainWindow::ModeChangeStepsTable().ClearDragDiagram(pane);
    // Shape kinds 1 to 8 are items 3 to 10, the wall 1, the roof 2, the floor or ceiling 0.
    int16_t item = -1;
    if (kind >= 1 && kind <= 8)
        item = static_cast<int16_t>(kind + 2);
    else if (kind == 9)
        item = 1;
    else if (kind == 10)
        item = 2;
    else if (kind == 99)
        item = 0;
    if (item >= 0 && HasMenu(name, item))
        Menu(name, item).SetChecked(true);
}

} // namespace tessaline::QW_MAIN
