// QW_UICTL: the command mode of the main window, which the menus, toolbars, palettes and the
// naming of the view panes follow.
#pragma once

#include <cstdint>

namespace tessaline::QW_UICTL {

// Sets the command mode and brings what follows it in line.
// least form: only the naming of the panes follows the mode. Owner: ui/, the command modes of
// the menus, toolbars and palettes.
void SetCommandMode(int16_t mode);
// While false, setting the command mode leaves the toolbars alone (a new document sets them
// once at its end).
inline bool CommandModeRefresh = true;

} // namespace tessaline::QW_UICTL
