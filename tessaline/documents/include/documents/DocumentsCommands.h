// The documents' commands: the bindings of their menu items and their state in each command
// mode.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::documents {
// The documents' items in the command mode just set, and the answers of each.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
MainWindow::MenuState ModeState(const QString& name);
} // namespace tessaline::documents

namespace tessaline::MainWindow {
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddDocumentsMenuRows();
// The documents folder's menu commands: the File menu's document items, the imports and the
// outside programs; called once by the start-up.
void InstallDocumentsCommands();
} // namespace tessaline::MainWindow
