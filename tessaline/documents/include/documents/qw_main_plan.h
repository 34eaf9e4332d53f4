// QW_MAIN: the face division of a floor plan made 3D (large interior faces cut into smaller
// ones for the lighting, undone before a save). The work parts under a pane point and the points
// carried between part coordinate systems are the view's (view/qw_main/units.h).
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

} // namespace tessaline::QW_MAIN
