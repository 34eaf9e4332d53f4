// The environment pass of the main window's load (its values: shell/qw_main/environment.h).
#pragma once

namespace tessaline::MainWindow {
void Mai_InitializeEnvironment();
} // namespace tessaline::MainWindow
