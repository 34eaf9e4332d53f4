// Exact moves of the selected part or shape without the mouse: pushed along one axis of the
// level until it touches what lies ahead, and turned a quarter about the vertical.
#pragma once

#include "view/MainWindow_viewcmds.h"

#include <cstdint>

namespace tessaline::MainWindow {

// The start lift of horizontal align rays above the selection's position height (5 mm) in the
// display unit code; 0 for an unknown unit.
float AlignRayMargin(int32_t unit);
// A rotation about Z turned a quarter: direction 0 by -90 degrees, else +90, into [-180, 180].
float QuarterTurn(float z, int16_t direction);
// The context menu's quarter turns of the selection about Z: 0 by -90 degrees, else +90.
void Rotate90Menu_CB(int16_t direction);

} // namespace tessaline::MainWindow
