// The one way up. The base (tl_core) and the features (tl_features) link without the start-up
// (tl_app) above them; what they must have done by a higher layer goes through this table of
// function pointers, which the start-up fills before any window exists. The form's own events
// land here too: the form belongs to the base, what happens on its load, resize and quit to the
// start-up. Each entry keeps the name of the procedure it reaches.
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
    // VIW_MAIN::SetCameraDragMode: camera dragging on or off, the simple viewpoint dialog's box
    // following it.
    void (*SetCameraDragMode)(int16_t on, int16_t how) = nullptr;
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

    // What the ui folder's status, mode and dialog code asks of the folders above it.
    // CommandForm::GetNWizID: the floor-plan object id a part carries; false when it has none.
    bool (*GetNWizID)(int32_t part, int32_t& id) = nullptr;
    // CommandForm::GetModuleDisabled: whether a peer program of the channel is switched off.
    bool (*GetModuleDisabled)(int32_t nCheckModule) = nullptr;
    // CommandForm::ForceForegroundWindow: the main window brought to the front again.
    void (*ForceForegroundWindow)(intptr_t window) = nullptr;
    // MainWindow::WalkFloorTabPicked: the walker carried onto the floor of the picked tab.
    void (*WalkFloorTabPicked)() = nullptr;
    // The walk-through's steps as the palette mode begins and ends it: MainWindow::
    // SyncWalkPaletteMethod, BuildWalkFloorTable, WalkThrough_Click, StopCmd_Click,
    // ExitWalkThrough_Click, ExitPlay_Click and Pal_ResizeWalkPalette.
    void (*SyncWalkPaletteMethod)() = nullptr;
    void (*BuildWalkFloorTable)() = nullptr;
    void (*WalkThrough_Click)(bool& flag) = nullptr;
    void (*StopCmd_Click)() = nullptr;
    void (*ExitWalkThrough_Click)() = nullptr;
    void (*ExitPlay_Click)() = nullptr;
    void (*Pal_ResizeWalkPalette)() = nullptr;
    // ActionView::SwitchActionView: a part's frozen pose shown or released.
    void (*SwitchActionView)(int16_t on, int32_t part, bool alsoGlobal) = nullptr;
    // PRT_ALOC::ClearSelection and MainWindow::Mai_DispSelectLevel: the selection given up, and
    // the working level chosen from the floor tabs' layer list.
    void (*ClearSelection)() = nullptr;
    void (*Mai_DispSelectLevel)(int32_t part, int16_t redraw) = nullptr;
    // LEV_PRT::MarkCurrentLevelNodes and LEV_PRT::EnableTreeLevelUp: the parts tree's mark of
    // the working level, and its level-up command.
    void (*MarkCurrentLevelNodes)(int32_t level, int32_t part) = nullptr;
    void (*EnableTreeLevelUp)(bool on) = nullptr;
    // QW_MAIN::Kxb_AutoSave: the autosave copy written when its time has come.
    void (*Kxb_AutoSave)() = nullptr;
    // QW_UICTL::WindowTitle: the main window's title from the open document.
    void (*WindowTitle)() = nullptr;
    // MDL_MAIN::ClearDragDiagram: a pane's rubber band of the shape creation removed.
    void (*ClearDragDiagram)(int16_t pane) = nullptr;
    // ArrangePaletteControl::Deactive: the image arrangement palette left.
    void (*DeactiveArrangePalette)() = nullptr;
    // LightViewControl::Deactive of the daylight palette and of the light palette.
    void (*DeactiveSunnyPalette)(int16_t flag) = nullptr;
    void (*DeactiveLightPalette)(int16_t reset) = nullptr;

    // What the parts folder's editing, tree and property sheet ask of the folders above it.
    // LIT_MAIN::GetLightSwitch, SwitchLight, DeletePartsLights, RefreshPartsLights and
    // OpenPartsLightDialog: the lights of the parts.
    int32_t (*GetLightSwitch)(int32_t light) = nullptr;
    void (*SwitchLight)(int32_t light, int32_t lightSwitch, bool update) = nullptr;
    void (*DeletePartsLights)(int32_t& part) = nullptr;
    void (*RefreshPartsLights)(int32_t& part, bool recurse) = nullptr;
    void (*OpenPartsLightDialog)(int32_t levelPart, int32_t light) = nullptr;
    // PartsLightForm::Execute: the light dialog of the selected part.
    void (*ExecutePartsLightForm)(bool withUndo, QWidget* sheet) = nullptr;
    // LightViewControl::Undo: the light palette follows an undo of a light.
    void (*UndoLightPalette)(int32_t undoType) = nullptr;
    // Mdl_Forms::ShowShapeDialog and Mdl_Forms::Mdl_SetData: a shape kind's property dialog
    // opened, or made to read the offset buffer again; Mdl_PluginForm::PluginShowPanel: a
    // plug-in shape edited by its plug-in.
    bool (*ShowShapeDialog)(int16_t kind) = nullptr;
    void (*Mdl_SetData)(int16_t dialogWord) = nullptr;
    void (*PluginShowPanel)() = nullptr;
    // MainWindow::Kxb_PlugInExeute and MainWindow::Mai_PreBackWizard: the property sheet's
    // plug-in run and the hand-off readied for a wizard's re-edit.
    void (*Kxb_PlugInExeute)(int32_t id, const QString& name, const QString& program,
                             const QString& parameterFile, int16_t renewal) = nullptr;
    void (*Mai_PreBackWizard)() = nullptr;
    // MainWindow::DragFileInfo and MainWindow::LoadReplacementParts: the dragged palette item's
    // file, and its part loaded for a replacement.
    int32_t (*DragFileInfo)(MainWindow::DragFile& info) = nullptr;
    int32_t (*LoadReplacementParts)(int32_t kind, const QString& folder, const QString& name,
                                    QString& nameBuffer, int32_t& newPart, int32_t length,
                                    int32_t& value) = nullptr;
    // QW_UTIL::CreateTextureFromFile: a texture made from an image file, -1 when it fails.
    int32_t (*CreateTextureFromFile)(const QString& path) = nullptr;
    // MainWindow::QueryMissingTextures: the question about the textures that did not load.
    void (*QueryMissingTextures)() = nullptr;

    // What the folders below the materials have the materials folder change in its values.
    // COL_MAIN::ReloadUsedColorList: the used-colour table rebuilt from empty (the parts tree's
    // shapes, the channel's refresh).
    void (*ReloadUsedColorList)() = nullptr;
    // MainWindow::ForgetBuiltPaletteTabs: the palettes' tabs built again (a new palette model).
    void (*ForgetBuiltPaletteTabs)() = nullptr;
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

    // What the parts' editing asks of the channel's id table.
    // CommandForm::SetNewNWID: a new or pasted part given its floor-plan id (kept when it has one
    // and Overwrite is 0), or its id taken away when it may not carry one.
    void (*SetNewNWID)(int32_t part, int16_t Overwrite) = nullptr;
    // CommandForm::SetupNWID: every id below a part read from a file stripped, then SetNewNWID.
    bool (*SetupNWID)(int32_t part, int16_t Overwrite) = nullptr;

    // Menu items that the command mode (ui) decides and whose owners set them.
    // MainWindow::SetUndoMenuState: the undo (0) or redo (1) item's caption and whether offered.
    void (*SetUndoMenuState)(int16_t index, const QString& caption, bool enabled) = nullptr;
    // MainWindow::SetVidiviMenuCaption: the return to the floor plan or to the wizard.
    void (*SetVidiviMenuCaption)(const QString& caption) = nullptr;
};

// The table; filled once at start by the start-up.
AppHooks& Hooks();

} // namespace tessaline
