// QW_MAIN: lengths between millimetres and the engine's display unit, grid snapping of points,
// and the window position and pick ray of pane positions.
#pragma once

#include "shell/qw_main/settings.h"
#include "view/QW_UTIL_vectors.h"

#include <cstdint>

namespace tessaline::QW_MAIN {

float ToDisplayUnit(float& length);
float FromDisplayUnit(float& length);
// mode 0: axis mask (1 X, 2 Y, 4 Z); 1: only the given normal axis; 2: the two other axes.
void SnapPointToGrid(int16_t& mode, int16_t& axisCode, QW_UTIL::Vector3D& point);
void GetPosInWindow(float& x, float& y, float& z, float& windowX, float& windowY);
void GetViewRay(int16_t& pane, float& x, float& y, QW_UTIL::Vector3D& worldPoint,
                QW_UTIL::Vector3D& direction, QW_UTIL::Vector3D& origin);
// Where the part's origin lies: its position and its parents' added up to the current level
// part (documents/qw_main_plan.h); a turned or scaled part on the way leaves a partial sum.
QW_UTIL::Vector3D GetAbsolutePartOffset(int32_t part);

} // namespace tessaline::QW_MAIN
