// The start-up's own commands: the rows and bindings of the settings, help, quit and work menu
// items.
#pragma once

namespace tessaline::MainWindow {
// The start-up's own menu rows (settings, help, quit, the work menu and the demand pop-up's
// first member), handed to the base with the folders' before any window is built.
void AddStartupMenuRows();
// The settings and help menus' items; called with the feature folders' installers, when the
// window's controls are made.
void InstallAppCommands();
// The quit and work items, bound as the load ends, before the window's first layout.
void ConnectQuitCommands();
} // namespace tessaline::MainWindow
