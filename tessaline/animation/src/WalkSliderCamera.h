// What the walk sliders' drag, step and typed value share: the camera of view 0 set again, and
// a slider's thumb and text.
#pragma once

#include "animation/WalkState.h"

#include <cstdint>

namespace tessaline::MainWindow {

constexpr double kWalkPi = 3.14159265358979;

// Sets view 0 to the camera as "現在の視点", redraws the perspective pane and the camera marks.
void ApplyWalkCamera(const WalkCamera& camera);
// The direction rebuilt from its horizontal part for a tilt in degrees: the horizontal part
// scaled to cos(tilt) (none when it has no length), the vertical component sin(tilt).
QW_UTIL::Vector3D TiltedDirection(const QW_UTIL::Vector3D& direction, double degrees);
// Moves a thumb to a top, held between the travel's ends.
void MoveWalkSliderThumb(int16_t slider, double top);
// Writes a slider's text as a whole number ("##0").
void ShowWalkSliderText(int16_t slider, double value);

} // namespace tessaline::MainWindow
