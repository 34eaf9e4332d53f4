// The drops' commands: the state of their menu items in each command mode.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::dragdrop {
// The drops' items in the command mode just set, and the answers of each.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
MainWindow::MenuState ModeState(const QString& name);
} // namespace tessaline::dragdrop

namespace tessaline::MainWindow {
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddDragdropMenuRows();
// The dragdrop folder's menu commands; called once by the start-up.
void InstallDragdropCommands();
} // namespace tessaline::MainWindow
