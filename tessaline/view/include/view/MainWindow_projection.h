// The perspective pane's projection as the navigation sets it.
#pragma once

namespace tessaline::MainWindow {
// Switches the perspective pane to perspective projection and redraws it.
// least form: the engine's projection of the pane and a redraw; the projection menus are not
// updated. Owner: view/, the projection commands.
void SetPrj_Perspective();
} // namespace tessaline::MainWindow
