// The mouse wheel over the main window: the perspective pane walks its eye (or narrows its
// parallel extent), the plan and elevation panes scale, the palette's thumbnails scroll; and
// the wheel factor kept under "Environment".
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// "WheelZoomRate", written as "1.2" when missing; a value that is no number or below 1 counts
// as 1.2. 1 switches the wheel off over the panes.
double GetWheelZoomRate();
void SetWheelZoomRate(double rate);
// The pane (0 to 3) shown at the window pixel point, -1 none.
int16_t PaneAtWindowPoint(int x, int y);
// The wheel on pane `pane` by `step` (120 a notch, positive away from the user).
void WheelOnPane(int16_t pane, int16_t step);

} // namespace tessaline::MainWindow
