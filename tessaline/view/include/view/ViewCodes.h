// The view's own display codes: how the panes are named (View().DirectionMode) and how the roofs
// and ceilings of the hidden levels are drawn (View().PartsDispMode). Their numbers are the
// engine's, the "PartsDispModeSelect" menu indices and the value stored under "PartsDispMode";
// they convert there with StoredNumber and ...OfNumber.
#pragma once

#include <cstdint>

namespace tessaline {

// The level part decides it: a floor-plan model is named by the compass.
enum class PaneNaming : int16_t {
    TopAndFront = 1, // top, front, back and side views
    Compass = 2,     // plan and compass elevations, by the north direction
};

enum class RoofDisplay : int16_t {
    Shown = 0,
    Translucent = 1,
    Hidden = 2,
};

constexpr int16_t StoredNumber(PaneNaming naming) {
    return static_cast<int16_t>(naming);
}

constexpr int16_t StoredNumber(RoofDisplay display) {
    return static_cast<int16_t>(display);
}
// A number outside the menu is the display the window starts with when none is stored, hidden.
constexpr RoofDisplay RoofDisplayOfNumber(int32_t number) {
    return number >= 0 && number <= StoredNumber(RoofDisplay::Hidden)
               ? static_cast<RoofDisplay>(number)
               : RoofDisplay::Hidden;
}

} // namespace tessaline
