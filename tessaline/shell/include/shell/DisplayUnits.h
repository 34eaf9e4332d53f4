// The engine's display units as lengths: millimetres per unit by the engine's unit code.
#pragma once

#include <cstdint>

namespace tessaline {

// Millimetres per display unit for the engine's unit code (0 mm, 1 cm, 2 m, 3 inch); 0 for a
// code the conversions do not know.
constexpr double MillimetresPerUnit(int32_t unit) {
    switch (unit) {
    case 0: return 1.0;
    case 1: return 10.0;
    case 2: return 1000.0;
    case 3: return 25.4;
    default: return 0.0;
    }
}

// A length given in millimetres in the engine's display unit; as it stands for a unit code the
// conversions do not know.
constexpr double MillimetresInUnit(double millimetres, int32_t unit) {
    const double perUnit = MillimetresPerUnit(unit);
    return perUnit > 0 ? millimetres / perUnit : millimetres;
}

} // namespace tessaline
