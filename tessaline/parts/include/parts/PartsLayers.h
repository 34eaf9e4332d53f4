// Placing parts by floor and layer instead of by level part.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::QW_MAIN {
// 0 places by level part, 1 by floor and layer; switches the layer combo with it.
void SetPartsLayerMode(int16_t mode);
// Moves the window in the z-order only: -1 into the topmost band, -2 out of it.
// least form: the window's stays-on-top flag; the main window's own z-order handling comes
// with the main-window chrome (ui/).
void SetWindowZOrder(QWidget* window, int32_t insertAfter);
} // namespace tessaline::QW_MAIN
