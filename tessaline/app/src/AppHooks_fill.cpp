// The start-up fills the table the base and the features call up through, before any window
// exists (this object is always linked: the start-up is an object library).
#include "shell/AppHooks.h"
#include "documents/MenuItemStates.h"
#include "parts/MenuItemStates.h"

#include "app/Diag_IC.h"
#include "app/MainWindow_controls.h"
#include "app/MainWindow_init_window.h"
#include "app/MainWindow_runtime.h"
#include "app/MainWindow_shell.h"
#include "app/MainWindow_toolbar_events.h"
#include "channel/AppState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_lights.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "documents/qw_main_plan.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "lighting/LightPaletteHooks.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "materials/qw_main/navi.h"
#include "output/OutputState.h"
#include "output/XQVOutput.h"
#include "parts/CurrentSelection.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shell/MainWindowForm.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"
#include "view/qw_main_camera.h"

namespace tessaline {

namespace {

void FillHooks(AppHooks& h) {
    h.FormInitialize = [](MainWindowForm& f) { f.StartupInitialize(); };
    h.FormCreateControls = [](MainWindowForm& f) {
        MainWindow::CreateDesignedControls(f);
        MainWindow::AttachViewPanes(f);
        // What a drop on a pane does is the drag-and-drop folder's; it takes the panes once
        // they exist, after their own events.
        MainWindow::ConnectPaneDrops();
    };
    h.FormLoad = [](MainWindowForm& f) { f.StartupLoad(); };
    h.FormActivate = [](MainWindowForm& f) { f.StartupActivate(); };
    h.FormResize = [](MainWindowForm& f) { f.StartupResize(); };
    h.FormQueryUnload = [](MainWindowForm& f, int16_t& cancel, int16_t mode) {
        f.StartupQueryUnload(cancel, mode);
    };
    h.FormUnload = [](MainWindowForm& f, int16_t& cancel) { f.StartupUnload(cancel); };

    h.ChannelActive = &CommandForm::GetActive;
    h.QueryLightPartsTable = &CommandForm::QueryLightPartsTable;
    h.ResetSelection = [] {
        CurrentSelectionState& s = CurrentSelection();
        s.SelectedPart = -1;
        s.ShapeModel = -1;
        s.ShapeNumber = -1;
    };
    h.DispPalImage = &MainWindow::DispPalImage;
    h.SetStatusMessage = &QW_UICTL::SetStatusMessage;
    h.ClosePropWindow = &MainWindow::ClosePropWindow;
    h.GetWizardPartsIndex = &WizListForm::GetWizardPartsIndex;

    h.InitMainWindow = &MainWindow::InitMainWindow;
    h.Mai_ShowNavi = &MainWindow::Mai_ShowNavi;
    h.Mai_SetVidiviMenuEnabled = &MainWindow::Mai_SetVidiviMenuEnabled;
    h.Mai_Initialize = &MainWindow::Mai_Initialize;
    h.RestorePreviousPalette = &MainWindow::RestorePreviousPalette;
    h.SetCameraDragMode = &VIW_MAIN::SetCameraDragMode;
    h.Mai_InitializeSpotLightSetting = &MainWindow::Mai_InitializeSpotLightSetting;
    h.MainToolBar_ComboClick = &MainWindow::MainToolBar_ComboClick;
    h.InteriorCheckStep = &MainWindow::InteriorCheckStep;
    h.RunKinwizDialog = &RunKinwizDialog;
    h.Mai_ExeWizard2 = &MainWindow::Mai_ExeWizard2;
    h.ResetNaviItemFlags = &QW_MAIN::ResetNaviItemFlags;
    h.Pal_ChangePalette = &MainWindow::Pal_ChangePalette;
    h.DividePlanParts = &QW_MAIN::DividePlanParts;
    h.AbortSunnyPalette = &MainWindow::AbortSunnyPalette;
    h.SetLightEditMode = &MainWindow::SetLightEditMode;
    h.OpenWithAssociatedApp = &QW_MAIN::OpenWithAssociatedApp;
    h.SwitchShasenCheck = &MainWindow::SwitchShasenCheck;
    h.XQVOutput = &MainWindow::XQVOutput;
    h.ResetOrthoPrintSettings = &QW_PRINT::ResetOrthoPrintSettings;
    h.Mai_CancelModelCreate = &MainWindow::Mai_CancelModelCreate;
    h.ModelCreate_Click = &MainWindow::ModelCreate_Click;
    h.CreationMouseDown = &MDL_MAIN::CreationMouseDown;
    h.CreationMouseDrag = &MDL_MAIN::CreationMouseDrag;
    h.CreationMouseUp = &MDL_MAIN::CreationMouseUp;
    h.CreationHover = &MDL_MAIN::CreationHover;
    h.DrawSweepRoute = [](int16_t pane, bool asDiagram) {
        if (Mdl_SweepForm::InstanceIfLoaded())
            Mdl_SweepForm::drawRoute(pane, asDiagram);
    };
    h.SweepPaneMouse = &Mdl_SweepForm::OfferPaneMouse;
    h.Mai_SpuitExecute = &MainWindow::Mai_SpuitExecute;
    h.DragMat_ExitDragMode = &MainWindow::DragMat_ExitDragMode;
    h.GetBGInfo = &AppState::GetBGInfo;
    h.SetBGInfo = &AppState::SetBGInfo;
    h.CheckRoomInside = &MainWindow::CheckRoomInside;

    h.Mai_ExecuteQuit = &MainWindow::Mai_ExecuteQuit;
    h.EndSession = &MainWindow::EndSession;
    h.Mai_GetShutdownMode = &MainWindow::Mai_GetShutdownMode;

    // Menu items that the command mode decides and whose owners set them.
    h.SetUndoMenuState = &MainWindow::SetUndoMenuState;
    h.SetVidiviMenuCaption = &MainWindow::SetVidiviMenuCaption;
}

const bool kFilled = [] {
    FillHooks(Hooks());
    return true;
}();

} // namespace

} // namespace tessaline
