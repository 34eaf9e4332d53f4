// The walk's and the timeline's commands: the state of their menu items in each command mode.
#pragma once

#include "ui/CommandModeContext.h"

namespace tessaline::animation {
// The walk's and the timeline's items in the command mode just set, and the answers of each.
void ModeMenus(const QW_UICTL::CommandModeContext& c);
MainWindow::MenuState ModeState(const QString& name);
// The answers of one that the view decides too.
MainWindow::MenuState ModeAndViewState(const QString& name);
} // namespace tessaline::animation

namespace tessaline::MainWindow {
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddAnimationMenuRows();
} // namespace tessaline::MainWindow
