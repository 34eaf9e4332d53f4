// The view bars of the elevation and walk panes: the pressed buttons of ViewBar(5) front (0)
// and back (1) on pane 0 and ViewBar(6) left (0) and right (1) on pane 1, and their presses.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// From the sides the elevation panes show; nothing while the naming mode is neither 1 nor 2.
void SetViewChangeToolbarState();
// Presses `button` of ViewBar(toolbar) and releases the other one: button 1 for button 0,
// button 0 for any other.
void SetViewChangeToolbarStateByIndex(int16_t toolbar, int16_t button);
// A press on bar 5 (front and back of pane 0), 6 (right and left of pane 1) or 7 (the plan's
// walk-through bar: walk path, scroll, camera drag, two-point view); other bars nothing.
void OtherViewBarPressed(int16_t bar, int16_t button);
// The pointer over a view bar: the panes' own pointer goes, to be set again by the next move.
void ViewBar_PointerOver();

} // namespace tessaline::MainWindow
