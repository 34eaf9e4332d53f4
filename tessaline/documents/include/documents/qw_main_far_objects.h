// QW_MAIN: parts and shapes lying far out of the model (a faulty import, say), which spoil the
// views fitted to the whole model.
#pragma once

#include <kx3d/kx3d_types.h>

#include <cstdint>

namespace tessaline::QW_MAIN {

// The separation that makes an object far, and the model extent above which anything is
// looked for, in millimetres.
inline constexpr int32_t kFarGap = 100000;
// kFarGap in the engine's display unit, the unit the boxes come in.
int32_t FarGapInDisplayUnit();

struct Box {
    KxVec3 min{}, max{};
};
// True when the boxes lie at least `gap` apart on some axis.
bool IsBoxFarFrom(const Box& a, const Box& b, int32_t gap);
// Deletes the children and shapes of the part (part 0 or a floor-plan work part) that lie far
// from all the others; work parts themselves always stay. True when anything was deleted.
bool DeleteFarChildren(int32_t part, int32_t gap);
// Looks under the placement parts and the top part when the model is wider than the gap; true
// when anything was deleted.
bool DeleteFarPartsAndShapes();

} // namespace tessaline::QW_MAIN
