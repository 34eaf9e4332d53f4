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
    // MainWindow::AbortSunnyPalette: a running daylight animation stopped (a mode or view change).
    void (*AbortSunnyPalette)() = nullptr;
    // MainWindow::SetLightEditMode: the light palette's edit mode entered or left.
    void (*SetLightEditMode)(bool on) = nullptr;
    // QW_PRINT::ResetOrthoPrintSettings: the remembered print settings back to their defaults.
    void (*ResetOrthoPrintSettings)() = nullptr;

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

    // The quit and the session's end.
    void (*Mai_ExecuteQuit)(const QString& sCommandLine) = nullptr;
    void (*EndSession)() = nullptr;
    bool (*Mai_GetShutdownMode)() = nullptr;

    // What the savers of the base ask of the materials folder: the perspective's background
    // set aside while the model is written (Bak_Image::SuspendBackImage and ResumeBackImage).
    void (*SuspendBackImage)() = nullptr;
    void (*ResumeBackImage)() = nullptr;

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
