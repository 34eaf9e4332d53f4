// The main window brought in line with a build, an open, a board request or its return to the
// front: menus, combos, palettes, views and settings, in the order the channel relies on.
#include "channel/CommandForm.h"
#include "view/MenuItemStates.h"
#include "channel/ChannelRequests.h"
#include "ui/FeatureSteps.h"
#include "channel/CommandForm_pending.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsLayers.h"
#include "parts/PartsState.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/QW_REG.h"
#include "shell/ShellState.h"
#include "shell/qw_main/environment.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <string>

namespace tessaline::CommandForm {

namespace {
// View 0's camera set again with a new value in its record.
void ResetViewZero(float fov) {
    KxVec3 eye{}, dir{};
    float oldFov = 0, bank = 0, distance = 0;
    char name[1024] = {};
    if (Kxi_GetView(0, 0, &eye, &dir, &oldFov, &bank, &distance, name) != 0)
        return;
    name[sizeof name - 1] = '\0';
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, distance, std::string(name));
}

void RefreshMenusAndCombos(bool selectLayer) {
    QW_UICTL::RefreshLayerCombo();
    if (selectLayer)
        QW_UICTL::SelectAllocateLayer(CurrentSelection().LayerPart);
    MainWindow::Mai_PrintGridInterval();
    MainWindow::Mai_PartsLayerListToMenu();
    MainWindow::Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
}

bool PlacementFormInUse() {
    return CurrentSelection().OpenDialog == 1;
}

// Parts display, wall display, grid and the perspective's viewpoint as a fresh model shows them.
void ResetDisplayModes() {
    if (View().PartsDispMode != RoofDisplay::Shown) {
        MainWindow::CheckPartsDispModeItem(View().PartsDispMode, false);
        MainWindow::CheckPartsDispModeItem(RoofDisplay::Shown, true);
        RecordPartsDispMode(RoofDisplay::Shown);
        MainWindow::Mai_SetPartsDispButtonImage(StoredNumber(RoofDisplay::Shown));
        Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Shown));
    }
    MainWindow::WallDispModeSelect_CB(0, -1);
    int32_t grid = Kxi_GetGridMode();
    if ((grid & 1) != 0) {
        grid = (grid - 1) & 0xB;
        Kxi_SetGridMode(grid);
    }
    MainWindow::CheckGridModeItem(false);
    if (auto* bar = MainWindow::Controls().MainToolBar)
        bar->SetButtonState(24, 0);
    Kxi_SetGridMode(grid & 1);
    // A view change under way would make the fixed viewpoint refuse: the new house is shown
    // from it all the same.
    const bool changing = View().g_ViewChengeFlag;
    SetViewChangeUnderway(false);
    MainWindow::Mai_FixedViewChange(9);
    SetViewChangeUnderway(changing);
    Kxi_ViewWholePerspective(0, 0, 0.7f);
}
} // namespace

void RefreshAfterBuild(bool resetView) {
    QW_MAIN::SetPartsLayerMode(1);
    ResetViewZero(80.0f);
    const bool wizardEdit = Shell().Exchange.WizardEditMode != 0;
    if (wizardEdit) {
        if (channel::PaletteRequestsTable().ReloadUsedColorList)
            channel::PaletteRequestsTable().ReloadUsedColorList();
        RefreshMenusAndCombos(true);
        // Only an open level tree shows the part under its name.
        if (Parts().TreeWindowOpen != 0)
            LEV_PRT::RefreshSelectedPartsNodeName();
        if (MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
            MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked())
            PRT_ALOC::FitWallOpeningToCurrentOffset();
    } else {
        // The combos are filled by code here: a chosen layer entry must not redraw meanwhile.
        QW_UICTL::SetLoadPartsLayerRedraw(false);
        if (QWidget* w = MainWindowForm::InstanceIfLoaded();
            w && !w->isMaximized() && !w->isMinimized()) {
            const int top = w->y();
            w->move(w->x(), -2 * w->height());
            if (!w->isMaximized() && !w->isMinimized())
                w->move(w->x(), top);
        }
        if (resetView) {
            Kxi_ViewWholeOrthogonal(0);
            Kxi_ViewWholePerspective(0, 0, 1.0f);
        }
        RefreshMenusAndCombos(false);
        QW_UICTL::SetLoadPartsLayerRedraw(true);
    }
    if (resetView)
        ResetDisplayModes();
    QW_MAIN::SetPartsLayerMode(1);
    if (PlacementFormInUse()) {
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        QW_MAIN::SetPartHandles(CurrentSelection().SelectedPart);
    } else {
        if (Shell().Exchange.WizardEditMode == 1)
            PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
    }
    MainWindow::MenuItemSettersTable().Mai_SetVidiviMenuEnabled(true);
    if (PlacementFormInUse()) {
        // Modeless again, over the window it edits: the channel's processing form lives only
        // as long as one request and would take the sheet with it when it goes.
        Prt_AllocateForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
        PRT_ALOC::RefreshPropertyDialog();
    }
    if (Shell().Exchange.WizardEditMode == 1 && channel::PaletteRequestsTable().Mai_UpdatePalette)
        channel::PaletteRequestsTable().Mai_UpdatePalette();
    QW_UICTL::SetStatusMessage(QStringLiteral("処理を完了しました"));
}

void ShowNaviAndResize(bool resetView) {
    channel::StartupRequestsTable().Mai_ShowNavi(resetView);
    if (MainWindowForm::InstanceIfLoaded())
        MainWindow::form().Form_Resize();
    if (channel::PaletteRequestsTable().LayoutNaviButtons)
        channel::PaletteRequestsTable().LayoutNaviButtons();
}

void ReloadEnvironmentSettings() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t value = 0;
    if (Kxi_RegGetValueLong(key, "AutoSaveInterval", &value) == 0)
        SetAutoSaveInterval(value);
    if (Kxi_RegGetValueLong(key, "LastFolder", &value) == 0)
        SetLastFolder(value);
    Kxi_RegCloseKey(key);
    const int32_t prop = Kxi_RegOpenKey("PropView");
    int32_t shown = 1;
    if (Kxi_RegGetValueLong(prop, "PropView", &shown) != 0)
        shown = 1;
    Kxi_RegCloseKey(prop);
    MainWindow::SetDetailPropShowMode(shown != 0 ? 1 : 0);
    if (Shell().AutoSaveInterval != 0)
        if (auto* w = MainWindowForm::InstanceIfLoaded(); w && MainWindow::form().MainTimer &&
                                                           MainWindow::form().MainTimer->Interval() == 0)
            MainWindow::form().MainTimer->SetInterval(60000);
    if (channel::DocumentRequestsTable().BuildRecentFilesMenu)
        channel::DocumentRequestsTable().BuildRecentFilesMenu();
    MainWindow::SetDetailPropShowMode(Shell().DetailPropShowMode ? 1 : 0);
}

void ResetOutputView() {
    ResetViewZero(60.0f);
    Kxi_ViewWholeOrthogonal(0);
    Kxi_ViewWholePerspective(0, 0, 0.7f);
}

} // namespace tessaline::CommandForm
