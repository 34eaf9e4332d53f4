// Outline services shared by the builders and the floor analysis: an object's plan outline, a
// room's Info record, the placement that puts a room's parts at the corner of the room, and the
// union of the outlines of selected rooms as a polygon set or as a list of edges.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/buildup/vector3.h"
#include "planbase/info_records.h"
#include "planbase/mdi.h"
#include "planbase/objects.h"
#include "planbase/polygon_set.h"

namespace planbase::buildup {

struct MDSegment2 {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// The first min(n, count) points (all of them for n = -1); 0 for a null destination.
int CopyShapePoints(MDPoint2* destination, const MD2DShape& shape, int n);
// Copies n records, or zero-fills them for a null source.
RoomInfo* CopyRoomInfo(RoomInfo* destination, const RoomInfo* source, int n);
bool ReadRoomInfo(MdiObjectHandle object, RoomInfo* destination);
// -2 null list, -3 unknown handle, -4 a kind without an outline.
int GetObjectOutline(MdiObjectHandle object, std::vector<MDPoint2>* points);
// -3 unknown handle, -4 not a room.
int GetRoomOutline(MdiObjectHandle object, std::vector<MDPoint2>* points);
// 1 for a room (position = the smallest x and y of its outline), 0 for any other handle (the
// identity), -1 for a null placement.
int GetRoomPlacement(MdiObjectHandle object, MDPlacement* placement);
// Unites into set the outlines of the rooms under the node-parts children of the object whose
// type is (include) or is not (exclude) in the list; the number united, -1 for bad arguments.
int UnionRoomShapes(MdiObjectHandle object, MDPolygonSet* set, const std::int32_t* types,
                    int typeCount, bool include);
int GetUnionRoomEdges(MdiObjectHandle object, std::vector<MDSegment2>* edges,
                      const std::int32_t* types, int typeCount, bool include);

} // namespace planbase::buildup
