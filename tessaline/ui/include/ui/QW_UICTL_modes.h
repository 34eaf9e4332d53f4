// QW_UICTL: the command mode of the main window, which the menus, toolbars, palettes and the
// naming of the view panes follow; the undo captions; the toolbar buttons that mirror menus.
#pragma once

#include "ui/CommandModeContext.h"

#include <vector>
#include "shell/CommandMode.h"

#include <cstdint>

namespace tessaline::QW_UICTL {

// Sets the command mode and recomputes every menu, toolbar, palette tab and walk control from
// it and from the model, the selection, the camera and the open windows. Callers also pass the
// mode already set, to refresh after a change of what is possible.
void SetCommandMode(CommandMode mode);

// The Undo and Redo captions and their toolbar buttons; nothing while the Edit menu is off.
void UpdateUndoMenus();

// One button state (0 when enabled, 2 when not) routed to the bar of that number: 0 main
// toolbar, 1 the first bar of the plan (or of the one orthographic pane shown), 2 and 3 the
// perspective bars, 4 the modelling toolbar, 5 its navigation twins, 7 the plan's walk bar,
// 8 the perspective light bar; any other number nothing.
void SetToolButtonEnabled(int32_t bar, int32_t button, int16_t enabled);
// The buttons of every bar follow their menu items: enabled, pressed when checked, and the
// overrides of disabled top menus and of the dialog modes.
void SyncToolbarsWithMenus();

// The selection panels of the status bar for the mode: the current level part, and the selected
// part or shape (or "複数選択") by name and icon. A failure is only logged.
void Kxb_ChangeStatusbar(CommandMode mode);

// The texture tiling switch as EnableTextureTiling last stored it.
bool IsTextureTiling();
// The layer combo of the layer mode (the placement combo in the floor mode) can be used (true)
// or not (QW_UICTL_floorlists.cpp).
void SetLayerComboEnabled(bool on);

// Kept in the ui folder's state (ui/UiState.h).
struct QwUictlModesValues {
    // Program-made toolbar, combo and tab changes run with this at 0; their handlers then ignore
    // the events.
    int16_t ControlEventsEnabled = -1;
    // The toolbars follow the menus at the end of every command mode change while this is set.
    int16_t ToolbarSyncEnabled = -1;
    // While false, setting the command mode leaves the toolbars alone (a new document sets them
    // once at its end).
    bool CommandModeRefresh = true;
    // The folders whose items follow the mode, told of each change (AddModeMenuOwner).
    std::vector<ModeMenuOwner> ModeMenuOwners;
};
// The owner's switches of the two values above, for the other folders: while the control
// events are off, program-made toolbar, combo and tab changes are ignored by their handlers;
// while the toolbar sync is off, a command mode change leaves the toolbars alone.
void SetControlEventsEnabled(bool on);
void SetToolbarSyncEnabled(bool on);
// Setting the command mode refreshes the toolbars (true) or leaves them (false, while a new
// document is made).
void SetCommandModeRefresh(bool refresh);

} // namespace tessaline::QW_UICTL
