// QW_SELECT: the engine's pick with the list of every hit kept, so the panes can step through
// objects that lie behind one another (the Space key after a click).
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>

namespace tessaline::QW_SELECT {

// One hit as the engine's enumeration gives it: the picked part, the model holding the shape and
// the shape's index in it, four further values passed on unread, and the distance.
struct PickEntry {
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, d = 0;
    float distance = 0;
};

// The engine's pick result (0 a hit, -1 nothing). With list set the hits are kept for
// GetNextPick; with sort set the engine orders them first.
int32_t SelectAt(int32_t level, const QW_UTIL::Vector3D& origin,
                 const QW_UTIL::Vector3D& direction, int32_t mode, int32_t& part,
                 int32_t& model, int32_t& shape, int32_t& a, int32_t& b, int32_t& c,
                 float& distance, int16_t list, int16_t sort);
int32_t GetPickCount();
// 0 with the next entry (wrapping after the last), -1 when the list is empty.
int32_t GetNextPick(int32_t& part, int32_t& model, int32_t& shape, int32_t& a, int32_t& b,
                    int32_t& c, int32_t& d, float& distance);
void ClearPickList();

} // namespace tessaline::QW_SELECT
