// The floor plan's link of fittings to rooms: a point pair sent for a fitting, the wait for the
// answer and the fittings it names.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::CommandForm {
// least form: the floor-plan program is not asked; nothing is accepted. Owner: channel/.
bool SendPointPairCommand(int32_t id, const QW_UTIL::Vector3D& drop, const QW_UTIL::Vector3D& eye);
// least form: no answer comes. Owner: shell/ (WaitForm) with channel/.
bool WaitForFurnitureCheckResult(int32_t timeoutMs, int32_t& count);
// least form: no fittings. Owner: channel/.
int32_t GetFurnitureCheckResult(std::vector<int32_t>& ids, std::vector<int32_t>& parts);
} // namespace tessaline::CommandForm

