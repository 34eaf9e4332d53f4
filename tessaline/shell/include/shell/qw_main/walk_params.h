// QW_MAIN: the walk methods' parameter sets (eye height, tilt, field of view, step threshold),
// five built in and the user's custom one, kept in the registry between runs.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::QW_MAIN {

// Eye height (mm), tilt and field of view (degrees) and step threshold (tenths of the engine's
// millimetres) of one walk method.
struct WalkParameterSet {
    float EyeHeight = 0, Direction = 0, Sight = 0, RiseThreshold = 0;
    bool operator==(const WalkParameterSet&) const = default;
};
// Kept in the base's state (shell/ShellState.h).
struct WalkParameterValues {
    // 0 walk-through, 1 barrier-free, 2 fly-through, 3 bird view, 4 child walk-through, 5 custom.
    std::array<WalkParameterSet, 6> WalkParameters{};
    // The custom set (row 5 of the table).
    WalkParameterSet& CustomWalkParameters = WalkParameters[5];
    // The method whose values the walk palette texts show; 0 after the table is loaded.
    int16_t WalkPaletteMethod = 0;
};

// Fills the table: the built-in rows, and the custom row from the registry, or 400, 0, 60, 10
// written there when it holds none.
void LoadWalkParameters();
// Writes the custom set, each value rounded to a whole number.
void StoreWalkParameters();
// The method's palette picture below the program folder, empty for other numbers.
QString GetWalkMethodBitmap(int16_t method);

} // namespace tessaline::QW_MAIN
