// Room outlines as the builders read them: a shape's points, a room's Info record and the
// placement that puts a room's parts at the corner of the room. Outline unions and readers by
// kind are shared with the floor analysis (planbase/analysis/shape_support.h).
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"
#include "planbase/info_records.h"
#include "planbase/mdi.h"
#include "planbase/objects.h"
#include "planbase/polygon_set.h"

namespace planbase::buildup {

// The first min(n, count) points (all of them for n = -1); 0 for a null destination.
int CopyShapePoints(MDPoint2* destination, const MD2DShape& shape, int n);
bool ReadRoomInfo(MdiObjectHandle object, RoomInfo* destination);
// 1 for a room (position = the smallest x and y of its outline), 0 for any other handle (the
// identity), -1 for a null placement.
int GetRoomPlacement(MdiObjectHandle object, MDPlacement* placement);
} // namespace planbase::buildup
