// The one way up. The base (tl_core) and the features (tl_features) link without the start-up
// (tl_app) above them; what they must have done by a higher layer goes through this table of
// function pointers, which the start-up fills before any window exists. The form's own events
// land here too: the form belongs to the base, what happens on its load, resize and quit to the
// start-up. Each entry keeps the name of the procedure it reaches. What one feature asks of a
// higher one is not here but in a small table the lower folder owns and the higher folder
// fills (view/MainWindow_mouse.h, ui/FeatureSteps.h, parts/PartLights.h, parts/PartServices.h).
#pragma once

#include "shell/PaletteKind.h"

#include <kx3d/kx3d_types.h>

#include <QString>

class QWidget;

#include <cstdint>

namespace tessaline {

class MainWindowForm;
namespace MainWindow {
struct DragFile;
}

struct AppHooks {
    // The form's events, in the order a run meets them.
    void (*FormInitialize)(MainWindowForm&) = nullptr;
    // The designed controls and the panes under a form whose own controls exist.
    void (*FormCreateControls)(MainWindowForm&) = nullptr;
    void (*FormLoad)(MainWindowForm&) = nullptr;
    void (*FormActivate)(MainWindowForm&) = nullptr;
    void (*FormResize)(MainWindowForm&) = nullptr;
    void (*FormQueryUnload)(MainWindowForm&, int16_t& Cancel, int16_t UnloadMode) = nullptr;
    void (*FormUnload)(MainWindowForm&, int16_t& Cancel) = nullptr;

    // What the base asks of the features.
    // CommandForm::GetActive: the menu program's channel holds the window.
    bool (*ChannelActive)() = nullptr;
    // CommandForm::QueryLightPartsTable: the floor-plan program asked for the light-parts table
    // of a part (-1 every part).
    void (*QueryLightPartsTable)(int32_t part) = nullptr;
    // The selection and the shape selection cleared (the undo front end after a step back).
    void (*ResetSelection)() = nullptr;
    // The palette's pictures drawn again (the frame after a restore).
    void (*DispPalImage)() = nullptr;
    // QW_UICTL::SetStatusMessage.
    void (*SetStatusMessage)(const QString& text) = nullptr;
    // MainWindow::ClosePropWindow: the palette item's property window closed.
    void (*ClosePropWindow)() = nullptr;
    // WizListForm::GetWizardPartsIndex: the part of a wizard list position, -1 for none.
    int32_t (*GetWizardPartsIndex)(int32_t position) = nullptr;

    // The start-up's sequences that the features trigger.
    void (*InitMainWindow)(bool bOnOpen) = nullptr;
    bool (*Mai_ShowNavi)(bool bChangeView) = nullptr;
    void (*Mai_SetVidiviMenuEnabled)(bool bEnabled) = nullptr;
    // MainWindow::Mai_Initialize: the engine and display state reset (1) for a new model.
    void (*Mai_Initialize)(int16_t flag) = nullptr;
    void (*RestorePreviousPalette)() = nullptr;
    void (*Mai_InitializeSpotLightSetting)(int32_t key) = nullptr;
    void (*MainToolBar_ComboClick)(int16_t combo, int16_t entry) = nullptr;
    void (*InteriorCheckStep)(int16_t step, int32_t x, int32_t y) = nullptr;
    int32_t (*RunKinwizDialog)(int32_t mode) = nullptr;
    // MainWindow::Mai_ExeWizard2: a wizard the menu program asked the channel to start.
    void (*Mai_ExeWizard2)(int32_t wizardId, int16_t startedInside) = nullptr;
    // QW_MAIN::ResetNaviItemFlags: the navigation groups back to their first entries.
    void (*ResetNaviItemFlags)() = nullptr;
    // MainWindow::Pal_ChangePalette: the palette of that kind shown.
    void (*Pal_ChangePalette)(PaletteRequest kind) = nullptr;
    // QW_MAIN::DividePlanParts: the floor plan's face division undone (0) or made again (-1).
    void (*DividePlanParts)(int16_t mode) = nullptr;
    // MainWindow::AbortSunnyPalette: a running daylight animation stopped (a mode or view change).
    void (*AbortSunnyPalette)() = nullptr;
    // MainWindow::SetLightEditMode: the light palette's edit mode entered or left.
    void (*SetLightEditMode)(bool on) = nullptr;
    // QW_MAIN::OpenWithAssociatedApp: a file opened with the program its extension is set to.
    void (*OpenWithAssociatedApp)(const QString& path) = nullptr;
    // MainWindow::SwitchShasenCheck: the setback-line check display started (0) or ended (-1).
    void (*SwitchShasenCheck)(int16_t flag) = nullptr;
    // MainWindow::XQVOutput: the board pictures and line drawings written into the folder.
    bool (*XQVOutput)(const QString& dataPath, int32_t TargetParts, int32_t TargetLayer,
                      int32_t PartsDrawMode, int32_t DeleteFlg, int32_t nOutputFlags) = nullptr;
    // QW_PRINT::ResetOrthoPrintSettings: the remembered print settings back to their defaults.
    void (*ResetOrthoPrintSettings)() = nullptr;
    // The shape creation the panes start: MainWindow::Mai_CancelModelCreate, the pop-up menu's
    // MainWindow::ModelCreate_Click, the mouse steps of MDL_MAIN's creation by mouse, and the
    // sweep dialog's route drawn on a pane and its share of the panes' mouse.
    void (*Mai_CancelModelCreate)(bool clearSelection) = nullptr;
    void (*ModelCreate_Click)(int16_t Index) = nullptr;
    void (*CreationMouseDown)(int16_t pane, float x, float y) = nullptr;
    void (*CreationMouseDrag)(int16_t pane, int16_t shift, float pressX, float pressY, float x,
                              float y) = nullptr;
    void (*CreationMouseUp)(int16_t pane, bool moved) = nullptr;
    void (*CreationHover)(int16_t pane, int16_t shift, float pressX, float pressY, float x,
                          float y) = nullptr;
    void (*DrawSweepRoute)(int16_t pane, bool asDiagram) = nullptr;
    bool (*SweepPaneMouse)(int16_t phase, int16_t pane, int16_t button, float x, float y) = nullptr;
    // MainWindow::Mai_SpuitExecute: the eyedropper's steps (1 a pick at a perspective point).
    void (*Mai_SpuitExecute)(int16_t step, float x, float y) = nullptr;
    // MainWindow::DragMat_ExitDragMode: a material drag given up; true when one was under way.
    bool (*DragMat_ExitDragMode)(int16_t flag) = nullptr;
    // AppState::GetBGInfo and AppState::SetBGInfo: the views' background as the engine has it,
    // and a background applied and recorded in the undo history.
    void (*GetBGInfo)(int32_t& nType, int32_t& nColor, int32_t& nMode, QString& sPath) = nullptr;
    bool (*SetBGInfo)(int32_t nType, int32_t nColor, int32_t nMode, const QString& sPath) = nullptr;
    // MainWindow::CheckRoomInside: the floor-plan room that holds a point, 0 for none.
    int32_t (*CheckRoomInside)(float x, float y, float z) = nullptr;

    // What the folders below the materials have the materials folder change in its values.
    // COL_MAIN::ReloadUsedColorList: the used-colour table rebuilt from empty (the parts tree's
    // shapes, the channel's refresh).
    void (*ReloadUsedColorList)() = nullptr;

    // What the view has the animation folder do with its values.
    // MainWindow::StartWarp: the camera's glide from the first eye, direction and field of view
    // to the second.
    void (*StartWarp)(const KxVec3& fromEye, const KxVec3& toEye, const KxVec3& fromDirection,
                      const KxVec3& toDirection, float fromFovy, float toFovy) = nullptr;
    // MainWindow::EndExteriorTurn: a running walk round the outside stopped.
    void (*EndExteriorTurn)() = nullptr;
    // MainWindow::EndPathWalkMethod: the walk methods along a drawn path left for the plain walk.
    void (*EndPathWalkMethod)() = nullptr;

    // The quit and the session's end.
    void (*Mai_ExecuteQuit)(const QString& sCommandLine) = nullptr;
    void (*EndSession)() = nullptr;
    bool (*Mai_GetShutdownMode)() = nullptr;

    // What the view asks of the output and materials folders above it.
    // MainWindow::OutputRangeTakesEvent: the panes' mouse events offered to the output-range
    // editor; true when it took one.
    bool (*OutputRangeTakesEvent)(int16_t phase, int16_t pane, int16_t button, int16_t shift,
                                  float x, float y) = nullptr;
    // MainWindow::RedrawOutputRange: the editor's section lines and trim rectangle drawn again.
    void (*RedrawOutputRange)(bool quick) = nullptr;
    // MainWindow::UpdateSection: after a camera move of the perspective pane in the trim step.
    void (*UpdateSection)(float zoomRate) = nullptr;
    // OutPutRange::mode, status and IsActive of MainWindow::m_clsOutputRange().
    bool (*OutputRangeModeStatus)(int32_t& mode, int32_t& status) = nullptr;
    // OutPutRange::Reset of the editor (true: its ranges read again from the model).
    void (*OutputRangeReset)(bool loadRanges) = nullptr;
    // OutPutRange::UpdateSectionLines: the editor's section lines laid again after a camera change.
    void (*UpdateSectionLines)() = nullptr;
    // MainWindow::SetReCalcWireFlag: the arrangement palette's line drawing marked (1) for
    // recalculation.
    void (*SetReCalcWireFlag)(int32_t flag) = nullptr;
    // ArrangePaletteControl::UpdatePersSize of the window's arrangement palette.
    void (*UpdatePersSize)(int32_t width, int32_t height) = nullptr;
    // ThumbnailUserSet::Execute: the thumbnail ratio dialog.
    int16_t (*ThumbnailUserSet)() = nullptr;
    // MainWindow::Mai_GetCurrentNavi: the command name of the navigation entry last run.
    QString (*Mai_GetCurrentNavi)() = nullptr;
    // QW_MAIN's NaviShown: whether the navigation panel is shown.
    bool (*NaviShown)() = nullptr;
    // MainWindow::NaviPaletteMenu_Click: the navigation panel shown or hidden.
    void (*NaviPaletteMenu_Click)() = nullptr;

    // What the channel and the savers ask of the documents and materials folders above them.
    // MainWindow::FileNew: a new, untitled document (true: on the way to an open).
    void (*FileNew)(bool onOpen) = nullptr;
    // MainWindow::Mai_OpenScript: a scene script loaded into the model; 0 when it loaded.
    int32_t (*Mai_OpenScript)(const QString& path, int32_t part) = nullptr;
    // MainWindow::DeleteFarPartsAndFarShape: what stands too far out removed before a save.
    void (*DeleteFarPartsAndFarShape)() = nullptr;
    // QW_MAIN::AddRecentFile, stamped with the time of the call; QW_MAIN::BuildRecentFilesMenu.
    void (*AddRecentFile)(bool automatic, const QString& path) = nullptr;
    void (*BuildRecentFilesMenu)() = nullptr;
    // QW_MAIN::LayoutNaviButtons and QW_MAIN::RefreshNaviImages: the navigation panel laid out
    // and its pictures drawn again.
    void (*LayoutNaviButtons)() = nullptr;
    void (*RefreshNaviImages)() = nullptr;
    // MainWindow::SelectNaviByCommand and MainWindow::SelectInteriorNaviOnOpen.
    void (*SelectNaviByCommand)(const QString& strCommand, const QString& strCaption,
                                int32_t bForce, int32_t bExecCommand) = nullptr;
    void (*SelectInteriorNaviOnOpen)() = nullptr;
    // Hostkit::HKIT_SetPNGThumbImage: a PNG picture stored as the model file's thumbnail.
    int32_t (*HKIT_SetPNGThumbImage)(const QString& modelFile, const QString& pngFile) = nullptr;
    // The perspective's background (Bak_Image::SuspendBackImage, ResumeBackImage,
    // GetExtendBackImageFile, SetBackground and RestoreExtendBackImage).
    void (*SuspendBackImage)() = nullptr;
    void (*ResumeBackImage)() = nullptr;
    QString (*GetExtendBackImageFile)() = nullptr;
    bool (*SetBackground)(int32_t type, int32_t colour, const QString& path, int32_t mode,
                          bool keep, bool report) = nullptr;
    bool (*RestoreExtendBackImage)() = nullptr;
    // Bak_Image::ClearExtendBackImage: an imported part's kept background taken out of it;
    // Bak_Image::ReadBackgroundSettings: the user's default background under a root.
    QString (*ClearExtendBackImage)(int32_t part) = nullptr;
    bool (*ReadBackgroundSettings)(int32_t root, int32_t& type, QString& image,
                                   int32_t& colour) = nullptr;
    // The thumbnail browser: a loaded one unloaded from code (FileSelectForm::Window), its
    // caption (FileSelectForm's Caption), FileSelectForm::QwmFileSelect.
    void (*UnloadFileSelectForm)() = nullptr;
    void (*SetFileSelectCaption)(const QString& caption) = nullptr;
    int16_t (*QwmFileSelect)(QString& fpath, QString& FName, int32_t& Size, int16_t dragF,
                             int16_t hideF) = nullptr;
    // QW_MAIN::LayoutNaviPanel: the open navigation panel laid out again.
    void (*LayoutNaviPanel)() = nullptr;
    // MainWindow::Kxc_ColorInit: the dark parts of an opened script's colours made again.
    void (*Kxc_ColorInit)() = nullptr;
    // Tex_QueryForm::ShowTexQueryForm: the question about a texture that did not load; true
    // when the answer is to drop every one left (kDropAll).
    bool (*ShowTexQueryForm)(int32_t texture, const QString& fileName) = nullptr;

    // Menu items that the command mode (ui) decides and whose owners set them.
    // MainWindow::SetUndoMenuState: the undo (0) or redo (1) item's caption and whether offered.
    void (*SetUndoMenuState)(int16_t index, const QString& caption, bool enabled) = nullptr;
    // MainWindow::SetVidiviMenuCaption: the return to the floor plan or to the wizard.
    void (*SetVidiviMenuCaption)(const QString& caption) = nullptr;
};

// The table; filled once at start by the start-up.
AppHooks& Hooks();

} // namespace tessaline
