// Rectangle recognition and resizing shared by the open and the closed outline.
#pragma once

#include "polyplug/geometry.h"

#include <vector>

namespace polyplug::detail {

// The first four vertices form a rectangle (edges 0→1, 1→2, 2→3 at right angles, none shorter
// than 0.001); the side lengths, the more horizontal first edge giving the width.
bool RectangleTest(const std::vector<mdPoint>& v, double* width, double* height);
// Resizes the rectangle in the first four vertices about its centre, keeping its turn, order
// and the direction of each side. Expects RectangleTest to pass.
void ResizeRectangle(std::vector<mdPoint>& v, double width, double height);

} // namespace polyplug::detail
