// The current selection of the main program: the level part and placement layer that new
// parts go into, and the selected part, shape, shape element, light part and model.
#pragma once

#include <cstdint>

namespace tessaline {

struct CurrentSelectionState {
    int32_t LevelPart = 0;  // engine handle; 0 is the whole model
    int32_t LayerPart = 0;  // placement layer; 0 is the whole model
    int32_t Part = -1;      // -1 for none, as are the others
    int32_t Shape = -1;
    int32_t ShapeElement = -1;
    int32_t LightPart = -1;
    int32_t Model = -1;
    // The selected shape's part index and shape number.
    int32_t ShapePartIndex = -1;
    int32_t ShapeNumber = -1;
};

// The one selection of the run.
CurrentSelectionState& CurrentSelection();

} // namespace tessaline
