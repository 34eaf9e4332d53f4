// Placing parts by floor and layer instead of by level part.
#pragma once

#include <cstdint>
#include <functional>

namespace tessaline::QW_MAIN {
// 0 places by level part, 1 by floor and layer. A new mode puts the level and placement
// selectors on their first entries, the current level part and layer to the whole model, and
// the floor tabs and command mode again; the current mode again changes nothing. `afterSelectors`
// runs once the selectors stand on their first entries, while their events are still off.
void SetPartsLayerMode(int16_t mode, const std::function<void()>& afterSelectors = {});
} // namespace tessaline::QW_MAIN
