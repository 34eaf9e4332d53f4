// QW_MAIN: the face division of a floor plan made 3D (large interior faces cut into smaller
// ones for the lighting, undone before a save), the floor plan's work parts, and points carried
// between part coordinate systems.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::QW_MAIN {

// mode -1 (true): divide when the plan in hand allows it; 0: undo the division; any other
// value: divide.
void DividePlanParts(int16_t mode);
// Divides the part's faces to at most `maxLength` (-1 undoes it).
void DividePart(int32_t part, int32_t maxLength);
// "DivideLenMax" under "Environment", written as 1000 when missing.
int32_t GetDivideLenMax();
void SetDivideLenMax(int32_t length);
// The interior parts the division works on, in tree order.
std::vector<int32_t> PlanPartsToDivide();
// Whole-text match with "*" for any run of characters.
bool MatchesPattern(const QString& text, const QString& pattern);

bool IsWorkPartFlagged(int32_t part);
// The plan's wall group: FindPlanWallsPart in view/qw_main/overlays.h.
// 1 and the part when a work-part group lies under the pane point, else 0.
int16_t PickWorkPartAt(int16_t pane, float x, float y, int32_t& part);
// Adds the positions of the part and its parents up to the current level part to the point;
// false when a part on the way is turned or scaled, so the sum is no position.
bool GetAbsolutePartOffset(int32_t part, QW_UTIL::Vector3D& point);
// The engine's result; the point changes only when it is above 0.
int32_t TransferPoint(QW_UTIL::Vector3D& point, int32_t from, int32_t to);
int32_t ToCurrentPartCoords(QW_UTIL::Vector3D& point);

} // namespace tessaline::QW_MAIN
