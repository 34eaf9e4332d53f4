// The pane tools of the running main window: the camera (idle mode and middle button), the
// selection and the edit of the selection with its handles.
#pragma once

namespace tessaline::view {
// Installs the tools for the pane events of the main window.
void InstallMainWindowPaneTools();
} // namespace tessaline::view
