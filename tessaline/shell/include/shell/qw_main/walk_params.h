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
// 0 walk-through, 1 barrier-free, 2 fly-through, 3 bird view, 4 child walk-through, 5 custom.
inline std::array<WalkParameterSet, 6> WalkParameters{};
// The custom set (row 5 of the table).
inline WalkParameterSet& CustomWalkParameters = WalkParameters[5];
// The method whose values the walk palette texts show; 0 after the table is loaded.
inline int16_t WalkPaletteMethod = 0;

// Fills the table: the built-in rows, and the custom row from the registry, or 400, 0, 60, 10
// written there when it holds none.
void LoadWalkParameters();
// Writes the custom set, each value rounded to a whole number.
void StoreWalkParameters();
// The method's palette picture below the program folder, empty for other numbers.
QString GetWalkMethodBitmap(int16_t method);

// The barrier-free method (1) is chosen, and the person height taken when it was.
inline bool BarrierFreeMode = false;
inline float BarrierFreeHeight = 0;
// Makes the method (0 walk, 1 barrier-free, 2 fly, 3 bird view, 4 child, 5 custom) the one in
// force: the engine's walk kind, its menu tick and palette picture, the palette texts from its
// parameter set (the custom set keeps what the user typed into the texts).
void SetWalkMethod(int16_t method);
// 0 (flying) covers the step-threshold slider and locks its text; 1 (walking) shows them.
void SetWalkSubPalette(int16_t kind);
// Limits the step threshold to 0.01-100, moves its slider thumb, shows it and hands the engine
// ten times the value; the engine's result.
int32_t SetWalkThreshold(float& value);

} // namespace tessaline::QW_MAIN
