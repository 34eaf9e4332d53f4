// The walk's menu items as the start-up sets them (each function sets the walk's own item), and
// the answers of the walk's items that the command mode and the view decide.
#pragma once

#include "shell/MainWindow_menus.h"

namespace tessaline::MainWindow {
// The walk's return to its start offered.
void EnableWalkHomeItem(bool on);
} // namespace tessaline::MainWindow
