/*
 * Reads outlines, placements and room records out of the object table for the builders, and unites
 * room outlines into polygon sets. Objects are looked up by handle on each call, and what callers
 * receive are copies, so they can change them without touching the model. Failures come back as
 * negative codes, false or zero, depending on the function. GetUnionRoomEdges builds on
 * UnionRoomShapes and turns the united contours into segments.
 */
#include "planbase/buildup/outlines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "planbase/object_table.h"

namespace planbase::buildup {

int CopyShapePoints(MDPoint2* destination, const MD2DShape& shape, int n) {
    if (!destination)
        return 0;
    const int count = static_cast<int>(shape.outline.size());
    // A negative or too large n means the whole outline: with 4 points, n = 10 copies 4 and
    // returns 4. The destination must have room for that many.
    const int k = (n < 0 || n > count) ? count : n;
    std::copy(shape.outline.begin(), shape.outline.begin() + k, destination);
    return k;
}

RoomInfo* CopyRoomInfo(RoomInfo* destination, const RoomInfo* source, int n) {
    // Copying a record onto itself or a count of zero or less leaves the destination as it was.
    if (!destination || destination == source || n <= 0)
        return destination;
    // Without a source the records are zero bytes, as a record set from nothing (NWID 0).
    RoomInfo zero;
    if (!source) {
        const std::array<std::uint8_t, RoomInfo::kSize> bytes{};
        zero.Read(bytes.data());
    }
    for (int i = 0; i < n; ++i)
        destination[i] = source ? source[i] : zero;
    return destination;
}

bool ReadRoomInfo(MdiObjectHandle object, RoomInfo* destination) {
    const MDRoom* room = GetObjectTable().FindAs<MDRoom>(object);
    // False leaves the destination untouched, whether the handle is no room or the pointer is
    // null.
    if (!room || !destination)
        return false;
    CopyRoomInfo(destination, &room->info, 1);
    return true;
}

// Returns the point count, or -2 for a null vector, -3 for an unknown handle and -4 for a kind
// without an outline. The vector is changed only on success.
int GetObjectOutline(MdiObjectHandle object, std::vector<MDPoint2>* points) {
    if (!points)
        return -2;
    MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return -3;
    const std::vector<MDPoint2>* src = nullptr;
    switch (o->GetKind()) {
    case MDI_KIND_SITE:
        src = &static_cast<MDSite*>(o)->outline;
        break;
    case MDI_KIND_SITE_REGION:
        src = &static_cast<MDSiteRgn*>(o)->outline;
        break;
    case MDI_KIND_ROOM:
        src = &static_cast<MDRoom*>(o)->outline;
        break;
    case MDI_KIND_PILLAR:
        src = &static_cast<MDPillar*>(o)->sectionPoints;
        break;
    case MDI_KIND_BEAM:
        src = &static_cast<MDBeam*>(o)->sectionPoints;
        break;
    case MDI_KIND_ROOF:
        src = &static_cast<MDRoof*>(o)->roofOutline;
        break;
    default:
        return -4;
    }
    *points = *src;
    return static_cast<int>(points->size());
}

int GetRoomOutline(MdiObjectHandle object, std::vector<MDPoint2>* points) {
    MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return -3;
    if (o->GetKind() != MDI_KIND_ROOM)
        return -4;
    const MDRoom& room = *static_cast<MDRoom*>(o);
    // A null vector just asks for the count. GetPoints with null gives the size, so the vector is
    // resized before it is filled.
    if (points) {
        points->resize(static_cast<std::size_t>(room.GetPoints(nullptr)));
        room.GetPoints(points->data());
    }
    return room.GetPoints(nullptr);
}

int GetRoomPlacement(MdiObjectHandle object, MDPlacement* placement) {
    if (!placement)
        return -1;
    *placement = MDPlacement{};
    const MDRoom* room = GetObjectTable().FindAs<MDRoom>(object);
    if (!room)
        return 0;
    // The placement is the lower left corner of the bounding box, which need not be an outline
    // point: (100, 50) and (400, 20) give (100, 20). For a handle that is no room the zero
    // placement stays and 0 is returned.
    if (!room->outline.empty()) {
        placement->px = room->outline[0].x;
        placement->py = room->outline[0].y;
        for (const MDPoint2& p : room->outline) {
            placement->px = std::min(placement->px, p.x);
            placement->py = std::min(placement->py, p.y);
        }
    }
    return 1;
}

int UnionRoomShapes(MdiObjectHandle object, MDPolygonSet* set, const std::int32_t* types,
                    int typeCount, bool include) {
    if (!set || (types && typeCount < 0))
        return -1;
    const MDObjectTable& table = GetObjectTable();
    // With no type list nothing counts as listed, so include = false unites the rooms of every
    // type and include = true unites none.
    const int listed = types ? typeCount : 0;
    int united = 0;
    std::uint32_t nodeCursor = 0;
    for (MdiObjectHandle node = table.EnumChildren(object, MDI_KIND_NODE_PARTS, nodeCursor);
         node != 0; node = table.EnumChildren(object, MDI_KIND_NODE_PARTS, nodeCursor)) {
        std::uint32_t roomCursor = 0;
        for (MdiObjectHandle h = table.EnumChildren(node, MDI_KIND_ROOM, roomCursor); h != 0;
             h = table.EnumChildren(node, MDI_KIND_ROOM, roomCursor)) {
            const MDRoom* room = table.FindAs<MDRoom>(h);
            if (!room)
                continue;
            const bool listedType =
                std::find(types, types + listed, room->info.roomType) != types + listed;
            if (listedType != include)
                continue;
            MDPolygonSet one;
            one.Assign(room->outline.data(), static_cast<int>(room->outline.size()), false);
            // A room whose outline gives an empty set is neither united nor counted.
            if (one.IsEmpty())
                continue;
            set->Union(one);
            ++united;
        }
    }
    return united;
}

int GetUnionRoomEdges(MdiObjectHandle object, std::vector<MDSegment2>* edges,
                      const std::int32_t* types, int typeCount, bool include) {
    MDPolygonSet set;
    const int result = UnionRoomShapes(object, &set, types, typeCount, include);
    // Without an edge vector the call still returns the number of rooms united.
    if (result < 0 || !edges)
        return result;
    const int contours = set.GetContourCount();
    for (int c = 0; c < contours; ++c) {
        const MDContourInfo info = set.GetContourInfo(c);
        for (int j = 0; j < info.count; ++j) {
            const MDPoint2& a = info.points[j];
            // The modulo closes the contour with a segment from its last point to its first.
            // Segments are appended to what the vector holds, and hole contours are included.
            const MDPoint2& b = info.points[(j + 1) % info.count];
            edges->push_back({a.x, a.y, b.x, b.y});
        }
    }
    return result;
}

} // namespace planbase::buildup
