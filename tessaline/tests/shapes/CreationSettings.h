// The shape creation settings the shape tests start from, whatever the registry gave the load:
// by a drag, the mean height, 1000 high, walls 2700 high and 100 thick, floors 100 thick.
#pragma once

#include "shapes/ShapesState.h"

namespace tessaline::testing_shapes {

inline void UseStartCreationSettings() {
    ShapesState& s = Shapes();
    s.ModelCreateMethod = 1;
    s.ModelDefaultHeightSW = 4;
    s.ModelDefaultHeight = 1000;
    s.WallDefaultHeight = 2700;
    s.WallDefaultThickness = 100;
    s.FloorDefaultHeight = 100;
}

} // namespace tessaline::testing_shapes
