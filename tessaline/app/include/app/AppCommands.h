// The start-up's own commands: the bindings of the settings, help, quit and work menu items.
#pragma once

namespace tessaline::MainWindow {
// The settings and help menus' items; called with the feature folders' installers, when the
// window's controls are made.
void InstallAppCommands();
// The quit and work items, bound as the load ends, before the window's first layout.
void ConnectQuitCommands();
} // namespace tessaline::MainWindow
