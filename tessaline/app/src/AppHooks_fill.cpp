// The start-up fills the table the base and the features call up through, before any window
// exists (this object is always linked: the start-up is an object library).
#include "shell/AppHooks.h"
#include "documents/MenuItemStates.h"
#include "parts/MenuItemStates.h"

#include "animation/MainWindow_walk.h"
#include "app/Diag_IC.h"
#include "app/MainWindow_controls.h"
#include "app/MainWindow_init_window.h"
#include "app/MainWindow_runtime.h"
#include "app/MainWindow_shell.h"
#include "app/MainWindow_toolbar_events.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_wizards.h"
#include "documents/QW_UTIL_materials.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightViewControl.h"
#include "lighting/PartsLightForm.h"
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
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_PluginForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "ui/QW_UICTL.h"
#include "view/QW_UTIL_vectors.h"
#include "view/MainWindow_view.h"
#include "view/qw_main_camera.h"

namespace tessaline {

namespace {

// The ui folder's calls up.
void FillUiHooks(AppHooks& h) {
    h.GetNWizID = &CommandForm::GetNWizID;
    h.GetModuleDisabled = static_cast<bool (*)(int32_t)>(&CommandForm::GetModuleDisabled);
    h.ForceForegroundWindow = &CommandForm::ForceForegroundWindow;
    h.WalkFloorTabPicked = &MainWindow::WalkFloorTabPicked;
    h.SyncWalkPaletteMethod = &MainWindow::SyncWalkPaletteMethod;
    h.BuildWalkFloorTable = &MainWindow::BuildWalkFloorTable;
    h.WalkThrough_Click = &MainWindow::WalkThrough_Click;
    h.StopCmd_Click = &MainWindow::StopCmd_Click;
    h.ExitWalkThrough_Click = &MainWindow::ExitWalkThrough_Click;
    h.ExitPlay_Click = &MainWindow::ExitPlay_Click;
    h.Pal_ResizeWalkPalette = &MainWindow::Pal_ResizeWalkPalette;
    h.SwitchActionView = &ActionView::SwitchActionView;
    h.ClearSelection = &PRT_ALOC::ClearSelection;
    h.Mai_DispSelectLevel = &MainWindow::Mai_DispSelectLevel;
    h.MarkCurrentLevelNodes = &LEV_PRT::MarkCurrentLevelNodes;
    h.EnableTreeLevelUp = &LEV_PRT::EnableTreeLevelUp;
    h.Kxb_AutoSave = &QW_MAIN::Kxb_AutoSave;
    h.WindowTitle = &QW_UICTL::WindowTitle;
    h.ClearDragDiagram = &MDL_MAIN::ClearDragDiagram;
    h.DeactiveArrangePalette = [] { MainWindow::Controls().ArrangePalette->Deactive(); };
    h.DeactiveSunnyPalette = [](int16_t flag) { MainWindow::Controls().SunnyPalette->Deactive(flag); };
    h.DeactiveLightPalette = [](int16_t reset) { MainWindow::Controls().LightPalette->Deactive(reset); };
}

// The parts folder's calls up.
void FillPartsHooks(AppHooks& h) {
    h.GetLightSwitch = &LIT_MAIN::GetLightSwitch;
    h.SwitchLight = &LIT_MAIN::SwitchLight;
    h.DeletePartsLights = &LIT_MAIN::DeletePartsLights;
    h.RefreshPartsLights = &LIT_MAIN::RefreshPartsLights;
    h.OpenPartsLightDialog = &LIT_MAIN::OpenPartsLightDialog;
    h.ExecutePartsLightForm = [](bool withUndo, QWidget* sheet) {
        PartsLightForm::Instance().Execute(withUndo, sheet);
    };
    h.UndoLightPalette = [](int32_t undoType) { MainWindow::Controls().LightPalette->Undo(undoType); };
    h.ShowShapeDialog = &Mdl_Forms::ShowShapeDialog;
    h.Mdl_SetData = &Mdl_Forms::Mdl_SetData;
    h.PluginShowPanel = &Mdl_PluginForm::PluginShowPanel;
    h.Kxb_PlugInExeute = &MainWindow::Kxb_PlugInExeute;
    h.Mai_PreBackWizard = &MainWindow::Mai_PreBackWizard;
    h.DragFileInfo = &MainWindow::DragFileInfo;
    h.LoadReplacementParts = &MainWindow::LoadReplacementParts;
    h.CreateTextureFromFile = &QW_UTIL::CreateTextureFromFile;
    h.QueryMissingTextures = &MainWindow::QueryMissingTextures;
}

// What the base's savers and the parts' editing ask of the folders above them.
void FillUpwardCallsOfTheFeatures(AppHooks& h) {
    // What the base's savers ask of the materials folder.
    h.SuspendBackImage = &Bak_Image::SuspendBackImage;
    h.ResumeBackImage = &Bak_Image::ResumeBackImage;

    // What the parts' editing asks of the channel's id table.
    h.SetNewNWID = &CommandForm::SetNewNWID;
    h.SetupNWID = &CommandForm::SetupNWID;
}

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
        SelectPart(-1);
        ClearShapeSelection();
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
    h.AbortSunnyPalette = &MainWindow::AbortSunnyPalette;
    h.SetLightEditMode = &MainWindow::SetLightEditMode;
    h.ResetOrthoPrintSettings = &QW_PRINT::ResetOrthoPrintSettings;
    h.ReloadUsedColorList = &COL_MAIN::ReloadUsedColorList;
    h.ForgetBuiltPaletteTabs = &MainWindow::ForgetBuiltPaletteTabs;

    FillUiHooks(h);
    FillPartsHooks(h);

    h.Mai_ExecuteQuit = &MainWindow::Mai_ExecuteQuit;
    h.EndSession = &MainWindow::EndSession;
    h.Mai_GetShutdownMode = &MainWindow::Mai_GetShutdownMode;
    FillUpwardCallsOfTheFeatures(h);

    // Menu items that the command mode decides and whose owners set them.
    h.SetUndoMenuState = &MainWindow::SetUndoMenuState;
    h.SetVidiviMenuCaption = &MainWindow::SetVidiviMenuCaption;
}

const bool kFilled = [] {
    FillHooks(Hooks());
    MainWindow::ConnectFeatureServices();
    return true;
}();

} // namespace

} // namespace tessaline
