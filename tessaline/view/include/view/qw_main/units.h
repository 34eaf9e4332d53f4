// QW_MAIN: lengths between millimetres and the engine's display unit, grid snapping of points,
// the window position and pick ray of pane positions, the work part under a pane point, and
// points carried between part coordinate systems.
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

bool IsWorkPartFlagged(int32_t part);
// 1 and the part when a work-part group lies under the pane point, else 0.
int16_t PickWorkPartAt(int16_t pane, float x, float y, int32_t& part);
// Adds the positions of the part and its parents up to the current level part to the point;
// false when a part on the way is turned or scaled, so the sum is no position.
bool GetAbsolutePartOffset(int32_t part, QW_UTIL::Vector3D& point);
// The engine's result; the point changes only when it is above 0.
int32_t TransferPoint(QW_UTIL::Vector3D& point, int32_t from, int32_t to);
int32_t ToCurrentPartCoords(QW_UTIL::Vector3D& point);
// Where the part's origin lies: its position and its parents' added up to the current level
// part (the form above); a turned or scaled part on the way leaves a partial sum.
QW_UTIL::Vector3D GetAbsolutePartOffset(int32_t part);

} // namespace tessaline::QW_MAIN
