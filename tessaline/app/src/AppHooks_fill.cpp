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
#include "channel/AppState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_lights.h"
#include "documents/HostkitShell.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "documents/qw_main_plan.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "lighting/LightPaletteHooks.h"
#include "materials/Bak_Image.h"
#include "materials/COL_MAIN.h"
#include "materials/ColorFiles.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "materials/Tex_QueryForm.h"
#include "materials/qw_main/navi.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILUtil.h"
#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "output/ThumbnailUserSet.h"
#include "output/XQVOutput.h"
#include "parts/CurrentSelection.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "ui/QW_UICTL.h"
#include "view/QW_UTIL_vectors.h"
#include "view/MainWindow_view.h"
#include "view/qw_main_camera.h"

namespace tessaline {

namespace {

// What the view, the channel, the savers and the parts' editing ask of the folders above them.
void FillUpwardCallsOfTheFeatures(AppHooks& h) {
    // What the view asks of the output and materials folders above it.
    h.OutputRangeTakesEvent = &MainWindow::OutputRangeTakesEvent;
    h.RedrawOutputRange = &MainWindow::RedrawOutputRange;
    h.UpdateSection = &MainWindow::UpdateSection;
    h.OutputRangeModeStatus = [](int32_t& mode, int32_t& status) {
        const OutPutRange& editor = MainWindow::m_clsOutputRange();
        mode = editor.mode();
        status = editor.status();
        return editor.IsActive();
    };
    h.OutputRangeReset = [](bool loadRanges) { MainWindow::m_clsOutputRange().Reset(loadRanges); };
    h.UpdateSectionLines = [] { MainWindow::m_clsOutputRange().UpdateSectionLines(); };
    h.SetReCalcWireFlag = &MainWindow::SetReCalcWireFlag;
    h.UpdatePersSize = [](int32_t width, int32_t height) {
        if (ArrangePaletteControl* palette =
                MainWindowForm::IsLoaded() ? MainWindow::Controls().ArrangePalette : nullptr)
            palette->UpdatePersSize(width, height);
    };
    h.ThumbnailUserSet = &ThumbnailUserSet::Execute;
    h.Mai_GetCurrentNavi = &MainWindow::Mai_GetCurrentNavi;
    h.NaviShown = [] { return Materials().NaviShown; };
    h.NaviPaletteMenu_Click = &MainWindow::NaviPaletteMenu_Click;

    // What the channel and the savers ask of the documents and materials folders above them.
    h.FileNew = &MainWindow::FileNew;
    h.Mai_OpenScript = &MainWindow::Mai_OpenScript;
    h.DeleteFarPartsAndFarShape = &MainWindow::DeleteFarPartsAndFarShape;
    h.AddRecentFile = [](bool automatic, const QString& path) {
        QW_MAIN::AddRecentFile(automatic, path, QW_MAIN::detail::CurrentTime());
    };
    h.BuildRecentFilesMenu = &QW_MAIN::BuildRecentFilesMenu;
    h.LayoutNaviButtons = &QW_MAIN::LayoutNaviButtons;
    h.RefreshNaviImages = &QW_MAIN::RefreshNaviImages;
    h.SelectNaviByCommand = &MainWindow::SelectNaviByCommand;
    h.SelectInteriorNaviOnOpen = &MainWindow::SelectInteriorNaviOnOpen;
    h.HKIT_SetPNGThumbImage = &Hostkit::HKIT_SetPNGThumbImage;
    h.SuspendBackImage = &Bak_Image::SuspendBackImage;
    h.ResumeBackImage = &Bak_Image::ResumeBackImage;
    h.GetExtendBackImageFile = &Bak_Image::GetExtendBackImageFile;
    h.SetBackground = &Bak_Image::SetBackground;
    h.RestoreExtendBackImage = &Bak_Image::RestoreExtendBackImage;
    h.ClearExtendBackImage = &Bak_Image::ClearExtendBackImage;
    h.ReadBackgroundSettings = &Bak_Image::ReadBackgroundSettings;
    h.UnloadFileSelectForm = [] {
        if (auto* old = FileSelectForm::Window::InstanceIfLoaded())
            old->UnloadWithMode(vbFormCode, false);
    };
    h.SetFileSelectCaption = &MainWindow::SetFileSelectCaption;
    h.QwmFileSelect = &FileSelectForm::QwmFileSelect;
    h.LayoutNaviPanel = &QW_MAIN::LayoutNaviPanel;
    h.Kxc_ColorInit = &MainWindow::Kxc_ColorInit;
    h.ShowTexQueryForm = [](int32_t texture, const QString& fileName) {
        return Tex_QueryForm::ShowTexQueryForm(texture, fileName) == Tex_QueryForm::kDropAll;
    };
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
    h.ReloadUsedColorList = &COL_MAIN::ReloadUsedColorList;
    h.StartWarp = [](const KxVec3& fromEye, const KxVec3& toEye, const KxVec3& fromDirection,
                     const KxVec3& toDirection, float fromFovy, float toFovy) {
        MainWindow::StartWarp(QW_UTIL::FromKx(fromEye), QW_UTIL::FromKx(toEye),
                              QW_UTIL::FromKx(fromDirection), QW_UTIL::FromKx(toDirection),
                              fromFovy, toFovy);
    };
    h.EndExteriorTurn = &MainWindow::EndExteriorTurn;
    h.EndPathWalkMethod = &MainWindow::EndPathWalkMethod;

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
    return true;
}();

} // namespace

} // namespace tessaline
