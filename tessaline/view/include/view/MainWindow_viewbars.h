// The pressed buttons of the two view-change bars on the elevation panes: ViewBar(5) front (0)
// and back (1) on pane 0, ViewBar(6) left (0) and right (1) on pane 1.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// From the sides the elevation panes show; nothing while the naming mode is neither 1 nor 2.
void SetViewChangeToolbarState();
// Presses button 0 or 1 of ViewBar(toolbar) and releases the other.
void SetViewChangeToolbarStateByIndex(int16_t toolbar, int16_t button);

} // namespace tessaline::MainWindow
