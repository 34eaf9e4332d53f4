// Small helpers of the floor-plan shape generation that the analyses share: room unions of a
// floor, outline readers and clipping of a polygon set by a plane.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "planbase/objects.h"
#include "planbase/polygon_set.h"
#include "planbase/types.h"

namespace planbase {

bool IsInRange(double x, double low, double high);
bool IsNearlyEqual(double a, double b, double tolerance);
// Copies count 144-byte RoomInfo records, or zero-fills them for a null source.
void* CopyRoomInfo(void* destination, const void* source, int count);

// Unites into out the outlines of the rooms under every node-parts child of object: select 1
// takes the rooms whose type is in types, select 0 those whose type is not (a null list with
// select 0 takes every room). The number of rooms united; -1 for a null set or a negative count.
int UnionRoomShapes(MdiObjectHandle object, MDPolygonSet* out, const std::int32_t* types,
                    int count, int select);
using MDSegment2D = std::pair<MDPoint2D, MDPoint2D>;
// Every edge of every contour of that union; the answer of UnionRoomShapes.
int CollectRoomOutlineSegments(MdiObjectHandle object, std::vector<MDSegment2D>* segments,
                               const std::int32_t* types, int count, int select);
// -3 unknown handle, -4 not a room; else the point count (points copied when given).
int GetRoomWallOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points);
// -2 null output, -3 unknown, -4 a kind without outline; else the point count.
int GetShapeOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points);
// Keeps the part of in's outer contours where a·x + b·y + c·level + d > -1, intersected with in.
bool ClipPolygonSetByPlane(MDPolygonSet& out, MDPolygonSet& in, double level,
                           const MDPlane& plane);
// The first floor child of parent whose FloorInfo level equals level; null when none.
MdiObjectHandle FindFloorOfLevel(MdiObjectHandle parent, std::int32_t level);

} // namespace planbase
