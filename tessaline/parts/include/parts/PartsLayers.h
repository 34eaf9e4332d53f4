// Placing parts by floor and layer instead of by level part.
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {
// 0 places by level part, 1 by floor and layer; switches the layer combo with it.
void SetPartsLayerMode(int16_t mode);
} // namespace tessaline::QW_MAIN
