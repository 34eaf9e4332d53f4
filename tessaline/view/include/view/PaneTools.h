// The pane tools of the running main window: the camera (idle mode and middle button), the
// selection and the edit of the selection with its handles.
#pragma once

namespace tessaline::view {
// Installs the tools for the pane events of the main window.
void InstallMainWindowPaneTools();
} // namespace tessaline::view

namespace tessaline::MainWindow {
// The tick of RedrawTimer: one tick per start; with a pane's redraw pending the others follow.
void RedrawTimer_Timer();
} // namespace tessaline::MainWindow
