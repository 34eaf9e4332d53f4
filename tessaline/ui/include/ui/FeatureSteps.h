// What the ui folder's palette mode, command mode, menu items and floor lists ask of the folders
// above it.
// Each table is filled before any window exists, entry by entry, by the folder that owns the
// step; an entry left empty skips its step. Each entry keeps the name of the procedure it
// reaches.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The palettes' owners as the palette mode switches between them.
struct PaletteModeSteps {
    // The walk-through entered from another palette, and left for one.
    void (*BeginWalkThrough)() = nullptr;
    void (*EndWalkThrough)() = nullptr;
    // MainWindow::StopCmd_Click, ExitPlay_Click and Pal_ResizeWalkPalette: a walk path's playback
    // stopped, and the walk palette laid out again.
    void (*StopCmd_Click)() = nullptr;
    void (*ExitPlay_Click)() = nullptr;
    void (*Pal_ResizeWalkPalette)() = nullptr;
    // ActionView::SwitchActionView: a part's frozen pose shown or released.
    void (*SwitchActionView)(int16_t on, int32_t part, bool alsoGlobal) = nullptr;
    // ArrangePaletteControl::Deactive: the image arrangement palette left; LightViewControl::
    // Deactive of the daylight palette and of the light palette.
    void (*DeactiveArrangePalette)() = nullptr;
    void (*DeactiveSunnyPalette)(int16_t flag) = nullptr;
    void (*DeactiveLightPalette)(int16_t reset) = nullptr;
    // QW_PRINT::ResetOrthoPrintSettings: the remembered print settings back to their defaults.
    void (*ResetOrthoPrintSettings)() = nullptr;
    // MainWindow::ForgetBuiltPaletteTabs: the palettes' tabs built again (a new palette model).
    void (*ForgetBuiltPaletteTabs)() = nullptr;
};
PaletteModeSteps& PaletteModeStepsTable();

// What a change of the command mode, the working level or the floor has the folders above do.
struct ModeChangeSteps {
    // QW_MAIN::Kxb_AutoSave: the autosave copy written when its time has come.
    void (*Kxb_AutoSave)() = nullptr;
    // QW_UICTL::WindowTitle: the main window's title from the open document.
    void (*WindowTitle)() = nullptr;
    // MainWindow::AbortSunnyPalette: a running daylight animation stopped.
    void (*AbortSunnyPalette)() = nullptr;
    // VIW_MAIN::SetCameraDragMode: camera dragging on or off, the simple viewpoint dialog's box
    // following it.
    void (*SetCameraDragMode)(int16_t on, int16_t how) = nullptr;
    // PRT_ALOC::ClearSelection and MainWindow::Mai_DispSelectLevel: the selection given up, and
    // the working level chosen from the floor tabs' layer list.
    void (*ClearSelection)() = nullptr;
    void (*Mai_DispSelectLevel)(int32_t part, int16_t redraw) = nullptr;
    // LEV_PRT::MarkCurrentLevelNodes and LEV_PRT::EnableTreeLevelUp: the parts tree's mark of
    // the working level, and its level-up command.
    void (*MarkCurrentLevelNodes)(int32_t level, int32_t part) = nullptr;
    void (*EnableTreeLevelUp)(bool on) = nullptr;
    // MainWindow::WalkFloorTabPicked: the walker carried onto the floor of the picked tab (the
    // floor's path read again, the walk profile and panning reset, the glide started).
    void (*WalkFloorTabPicked)() = nullptr;
    // QW_UICTL::RefreshWalkCommandImages: the walk palette's command pictures from their
    // enabled states, after the toolbars followed the menus.
    void (*RefreshWalkCommandImages)() = nullptr;
};
ModeChangeSteps& ModeChangeStepsTable();

// The menu items that the command mode decides and whose owners set them. The channel and the
// documents offer the return to the floor plan through the same entry.
struct MenuItemSetters {
    // MainWindow::SetUndoMenuState: the undo (0) or redo (1) item's caption and whether offered.
    void (*SetUndoMenuState)(int16_t index, const QString& caption, bool enabled) = nullptr;
    // MainWindow::SetVidiviMenuCaption: the return to the floor plan or to the wizard.
    void (*SetVidiviMenuCaption)(const QString& caption) = nullptr;
    // MainWindow::Mai_SetVidiviMenuEnabled: the return to the floor plan and its navigation
    // button offered (while the model holds floor-plan parts) or not.
    void (*Mai_SetVidiviMenuEnabled)(bool bEnabled) = nullptr;
    // The wizard the documents last handed a part to or took one back from (0 none).
    int32_t (*CurrentWizardId)() = nullptr;
};
MenuItemSetters& MenuItemSettersTable();

// What the ui folder asks of the channel to the suite's other programs.
struct ChannelQueries {
    // CommandForm::GetNWizID: the floor-plan object id a part carries; false when it has none.
    bool (*GetNWizID)(int32_t part, int32_t& id) = nullptr;
    // CommandForm::GetModuleDisabled: whether a peer program of the channel is switched off.
    bool (*GetModuleDisabled)(int32_t nCheckModule) = nullptr;
    // CommandForm::ForceForegroundWindow: the main window brought to the front again.
    void (*ForceForegroundWindow)(intptr_t window) = nullptr;
};
ChannelQueries& ChannelQueriesTable();

} // namespace tessaline::MainWindow
