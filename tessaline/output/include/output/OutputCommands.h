// The output's commands: the bindings of its menu items and the state of the panes' image and
// copy items in each command mode.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::output {
// The output's items in the command mode just set, and the answers of each (the copy items are
// decided by the view too, as it lays the panes out).
void ModeMenus(const QW_UICTL::CommandModeContext& c);
MainWindow::MenuState ModeState(const QString& name);
MainWindow::MenuState ModeAndViewState(const QString& name);
} // namespace tessaline::output

namespace tessaline::MainWindow {
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddOutputMenuRows();
// The output folder's menu commands: output ranges and the pane pictures; called once by the
// start-up.
void InstallOutputCommands();
} // namespace tessaline::MainWindow
