// QW_MAIN: the custom walk parameter set, kept in the registry between runs.
#pragma once

namespace tessaline::QW_MAIN {

// Eye height, direction, sight and rise threshold of the user's own walk settings.
struct WalkParameterSet {
    float EyeHeight = 0, Direction = 0, Sight = 0, RiseThreshold = 0;
};
inline WalkParameterSet CustomWalkParameters;

// Reads the custom set; when the registry has none, it starts from the environment's eye
// height and step threshold and is written at once.
void LoadWalkParameters();
// Writes the custom set, each value rounded to a whole number.
void StoreWalkParameters();

} // namespace tessaline::QW_MAIN
