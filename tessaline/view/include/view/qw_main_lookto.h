// QW_MAIN: the camera turned to a point picked in a pane (the pop-up's look-to command), and
// an orthonormal basis made from a view direction.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>

namespace tessaline::QW_MAIN {

// Perspective pane (3): the camera looks at what lies under the point (keeping its distance
// when nothing does; moving over it when it looks nearly straight down or up). Orthographic
// panes: the views' centre moves to the point. One undo step "視点変更". Returns 0.
int32_t Mai_LookTo(int16_t pane, float x, float y);
// Right, up and forward of a view direction; up leans to +Z (to ±Y when looking along Z).
bool MakeViewBasis(const QW_UTIL::Vector3D& direction, QW_UTIL::Vector3D& right,
                   QW_UTIL::Vector3D& up, QW_UTIL::Vector3D& forward);

} // namespace tessaline::QW_MAIN
