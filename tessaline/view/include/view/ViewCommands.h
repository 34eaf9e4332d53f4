// The view's commands: the bindings of its menu items and their state in each command mode.
#pragma once

#include "ui/CommandModeContext.h"

#include <cstdint>

namespace tessaline::view {
// The view's items in the command mode just set, and the answers of each.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
const MenuDecisions& ModeMenuRecord();
MainWindow::MenuState ModeState(const QString& name);
// The menu item of a perspective camera mode checked or not; the field-of-view and bank modes
// (6, 7) are shown to the user by their items of the second group, which are checked with them.
void CheckPerspectiveModeItem(int16_t mode, bool on);
} // namespace tessaline::view

namespace tessaline::MainWindow {
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddViewMenuRows();
// The view's menu commands: split layouts, grid and shading, camera modes, pane tools and
// viewpoints. The start-up calls it once, with the other folders' installers.
void InstallViewCommands();
} // namespace tessaline::MainWindow
