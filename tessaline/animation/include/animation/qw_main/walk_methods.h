// QW_MAIN: the walk method in force (walk, barrier-free, fly, bird view, child, custom) and the
// walk palette's step threshold, taken from the parameter sets of walk_params.h.
#pragma once

#include "shell/qw_main/walk_params.h"

#include <cstdint>

namespace tessaline::QW_MAIN {

// Kept in the animation folder's state (animation/AnimationState.h).
struct WalkMethodValues {
    // The barrier-free method (1) is chosen, and the person height taken when it was.
    bool BarrierFreeMode = false;
    float BarrierFreeHeight = 0;
};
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
