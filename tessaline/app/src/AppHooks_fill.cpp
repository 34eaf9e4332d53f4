// The start-up fills the table the base calls up through, and the features' tables of what they
// ask of the start-up, before any window exists (this object is always linked: the start-up is
// an object library).
#include "shell/AppHooks.h"
#include "channel/ChannelRequests.h"
#include "documents/StartupRequests.h"
#include "lighting/LightingRequests.h"
#include "ui/FeatureSteps.h"
#include "view/ViewRequests.h"

#include "animation/MainWindow_walk.h"
#include "app/Diag_IC.h"
#include "app/AppCommands.h"
#include "app/Env_MainForm.h"
#include "app/FormEvents.h"
#include "app/MainWindow_controls.h"
#include "app/MainWindow_init_window.h"
#include "app/MainWindow_runtime.h"
#include "app/MainWindow_shell.h"
#include "app/MainWindow_toolbar_events.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_lights.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "lighting/LightPaletteHooks.h"
#include "materials/Bak_Image.h"
#include "materials/COL_MAIN.h"
#include "materials/ColorFiles.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "materials/qw_main/navi.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILUtil.h"
#include "output/OutputState.h"
#include "parts/CurrentSelection.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "ui/QW_UICTL.h"
#include "view/QW_UTIL_vectors.h"
#include "view/MainWindow_view.h"
#include "view/qw_main_camera.h"

namespace tessaline {

namespace {

// What the base's savers ask of the folders above them.
void FillUpwardCallsOfTheFeatures(AppHooks& h) {
    // What the base's savers ask of the materials folder.
    h.SuspendBackImage = &Bak_Image::SuspendBackImage;
    h.ResumeBackImage = &Bak_Image::ResumeBackImage;
}

void FillHooks(AppHooks& h) {
    h.FormInitialize = &StartupInitialize;
    h.FormCreateControls = [](MainWindowForm& f) {
        MainWindow::CreateDesignedControls(f);
        MainWindow::AttachViewPanes(f);
        // What a drop on a pane does is the drag-and-drop folder's; it takes the panes once
        // they exist, after their own events.
        MainWindow::ConnectPaneDrops();
    };
    h.FormLoad = &StartupLoad;
    h.FormActivate = &StartupActivate;
    h.FormResize = &StartupResize;
    h.FormQueryUnload = &StartupQueryUnload;
    h.FormUnload = &StartupUnload;

    h.ChannelActive = &CommandForm::GetActive;
    h.ResetSelection = [] {
        SelectPart(-1);
        ClearShapeSelection();
    };
    h.DrawPaletteItems = &MainWindow::DrawPaletteItems;
    h.SetStatusMessage = &QW_UICTL::SetStatusMessage;
    h.ClosePropWindow = &MainWindow::ClosePropWindow;
    h.GetWizardPartsIndex = &WizListForm::GetWizardPartsIndex;

    FillUpwardCallsOfTheFeatures(h);
}

// What the features ask of the start-up, each in the table of the lowest folder that asks it.
void ConnectStartupServices() {
    auto& menuItems = MainWindow::MenuItemSettersTable();
    menuItems.Mai_SetVidiviMenuEnabled = &MainWindow::Mai_SetVidiviMenuEnabled;
    auto& viewRequests = view::StartupRequestsTable();
    viewRequests.MainToolBar_ComboClick = &MainWindow::MainToolBar_ComboClick;
    viewRequests.InteriorCheckStep = &MainWindow::InteriorCheckStep;
    lighting::StartupRequestsTable().Mai_InitializeSpotLightSetting =
        &MainWindow::Mai_InitializeSpotLightSetting;
    auto& channelRequests = channel::StartupRequestsTable();
    channelRequests.InitMainWindow = &MainWindow::InitMainWindow;
    channelRequests.Mai_ShowNavi = &MainWindow::Mai_ShowNavi;
    channelRequests.Mai_ExecuteQuit = &MainWindow::Mai_ExecuteQuit;
    channelRequests.EndSession = &MainWindow::EndSession;
    channelRequests.Mai_GetShutdownMode = &MainWindow::Mai_GetShutdownMode;
    auto& documentRequests = documents::StartupRequestsTable();
    documentRequests.Mai_Initialize = &MainWindow::Mai_Initialize;
    documentRequests.RestorePreviousPalette = &MainWindow::RestorePreviousPalette;
}

const bool kFilled = [] {
    FillHooks(Hooks());
    ConnectStartupServices();
    MainWindow::AddStartupMenuRows();
    MainWindow::AddFeatureMenuRows();
    MainWindow::ConnectFeatureServices();
    return true;
}();

} // namespace

} // namespace tessaline
