// The shapes folder's commands: the basic-shape menu's items, their state in each command mode,
// and the installer that binds them.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::shapes {
// The shapes' items in the command mode just set.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
} // namespace tessaline::shapes

namespace tessaline::MainWindow {
// Binds the basic-shape menu's items to their commands.
void ConnectShapeCommands();
// The shapes folder's menu commands; called once by the start-up.
void InstallShapesCommands();
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddShapesMenuRows();
} // namespace tessaline::MainWindow
