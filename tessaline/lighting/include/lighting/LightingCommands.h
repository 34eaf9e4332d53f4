// The lighting folder's commands: the light menu's command and its state in each command mode,
// and the installer that binds them.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::lighting {
// The lighting items in the command mode just set.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
} // namespace tessaline::lighting

namespace tessaline::MainWindow {
void LightMenu_Click();
// Binds the light menu items to their commands.
void ConnectLightCommands();
// The lighting folder's menu commands; called once by the start-up.
void InstallLightingCommands();
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddLightingMenuRows();
} // namespace tessaline::MainWindow
