/*
 * Gathers outlines from the object table and turns them into polygon sets, segments or point
 * lists. Room queries walk from an object through its node children to the rooms, and unite the
 * outlines of the rooms that pass a type filter. A separate routine cuts a polygon set with a
 * plane at a given height.
 */
#include "planbase/analysis/shape_support.h"

#include <cmath>
#include <cstring>

#include "planbase/object_queries.h"
#include "planbase/object_table.h"

namespace planbase {

// Both ends belong to the range, and a NaN argument gives false.
bool IsInRange(double x, double low, double high) {
    return low <= x && x <= high;
}

bool IsNearlyEqual(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// The count is in records, not bytes. A null source clears the destination, and the two ranges may
// overlap.
void* CopyRoomInfo(void* destination, const void* source, int count) {
    if (!destination || destination == source || count <= 0)
        return destination;
    const std::size_t bytes = static_cast<std::size_t>(count) * RoomInfo::kSize;
    if (source)
        std::memmove(destination, source, bytes);
    else
        std::memset(destination, 0, bytes);
    return destination;
}

namespace {

bool TypeListed(std::int32_t type, const std::int32_t* types, int count) {
    if (!types)
        return false;
    for (int i = 0; i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

} // namespace

// Adds to whatever out already holds and returns the number of rooms united, not of contours. Bad
// arguments give -1, an unknown object 0.
int UnionRoomShapes(MdiObjectHandle object, MDPolygonSet* out, const std::int32_t* types,
                    int count, int select) {
    if (!out || (types && count < 0))
        return -1;
    const MDObjectTable& table = GetObjectTable();
    const MDObject* owner = table.Find(object);
    if (!owner)
        return 0;
    int united = 0;
    for (MdiObjectHandle nodeHandle : owner->children) {
        const MDObject* node = table.Find(nodeHandle, MDI_KIND_NODE_PARTS);
        if (!node)
            continue;
        for (MdiObjectHandle roomHandle : node->children) {
            const auto* room = table.FindAs<MDRoom>(roomHandle);
            if (!room)
                continue;
            const bool listed = TypeListed(room->info.roomType, types, count);
            // With select 1 only listed types pass; any other value passes only the unlisted ones.
            // Without a list, select 1 therefore takes no room and the others take every room.
            if (select == 1 ? !listed : listed)
                continue;
            MDPolygonSet shape;
            shape.Assign(room->outline.data(), static_cast<int>(room->outline.size()), false);
            if (shape.IsEmpty())
                continue;
            MDPolygonSet::Union(*out, *out, shape);
            ++united;
        }
    }
    return united;
}

// Segments are appended, and the count returned is still that of the rooms. A contour of n points
// gives n segments, the last one leading back to the first point.
int CollectRoomOutlineSegments(MdiObjectHandle object, std::vector<MDSegment2D>* segments,
                               const std::int32_t* types, int count, int select) {
    MDPolygonSet set;
    const int united = UnionRoomShapes(object, &set, types, count, select);
    if (united < 0 || !segments)
        return united;
    const int contours = set.GetContourCount();
    for (int c = 0; c < contours; ++c) {
        const int n = set.GetContour(c, nullptr, nullptr, 0);
        if (n <= 0)
            continue;
        std::vector<MDPoint2D> pts(static_cast<std::size_t>(n));
        const MDContourInfo info = set.GetContourInfo(c);
        // Asking for the direction the contour already has keeps the points in stored order.
        set.GetContour(c, pts.data(), nullptr, info.clockwise);
        for (int k = 0; k < n; ++k)
            segments->emplace_back(pts[static_cast<std::size_t>(k)],
                                   pts[static_cast<std::size_t>((k + 1) % n)]);
    }
    return united;
}

// Null points is allowed here and asks only for the count.
int GetRoomWallOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points) {
    const MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return MDI_E_HANDLE;
    if (o->GetKind() != MDI_KIND_ROOM)
        return MDI_E_KIND;
    const auto& outline = static_cast<const MDRoom*>(o)->outline;
    if (points)
        *points = outline;
    return static_cast<int>(outline.size());
}

// The kind decides the cast, so each case must name the class that belongs to its kind. Pillars
// and beams give their section points. On an error the output is untouched.
int GetShapeOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points) {
    if (!points)
        return MDI_E_ARGUMENT;
    const MDObject* o = GetObjectTable().Find(object);
    if (!o)
        return MDI_E_HANDLE;
    const std::vector<MDPoint2D>* source = nullptr;
    switch (o->GetKind()) {
    case MDI_KIND_SITE:
        source = &static_cast<const MDSite*>(o)->outline;
        break;
    case MDI_KIND_SITE_REGION:
        source = &static_cast<const MDSiteRgn*>(o)->outline;
        break;
    case MDI_KIND_ROOM:
        source = &static_cast<const MDRoom*>(o)->outline;
        break;
    case MDI_KIND_PILLAR:
        source = &static_cast<const MDPillar*>(o)->sectionPoints;
        break;
    case MDI_KIND_BEAM:
        source = &static_cast<const MDBeam*>(o)->sectionPoints;
        break;
    case MDI_KIND_ROOF:
        source = &static_cast<const MDRoof*>(o)->roofOutline;
        break;
    default:
        return MDI_E_KIND;
    }
    *points = *source;
    return static_cast<int>(source->size());
}

// At a fixed height the plane becomes a line in plan, and f tells the side of a point. The part
// where f is above -1 is kept. out may be the same object as in, because it is written last. An
// empty result also returns true.
bool ClipPolygonSetByPlane(MDPolygonSet& out, MDPolygonSet& in, double level,
                           const MDPlane& plane) {
    MDPolygonSet result;
    const int contours = in.GetContourCount();
    auto f = [&](const MDPoint2D& p) {
        return plane.a * p.x + plane.b * p.y + plane.c * level + plane.d;
    };
    for (int c = 0; c < contours; ++c) {
        const MDContourInfo info = in.GetContourInfo(c);
        // Holes are passed over here; the intersection with in at the end cuts them out again.
        if (info.hole || info.count <= 0)
            continue;
        const std::vector<MDPoint2D> pts(info.points, info.points + info.count);
        std::vector<MDPoint2D> kept;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i < n; ++i) {
            const MDPoint2D& a = pts[i];
            const MDPoint2D& b = pts[(i + 1) % n];
            const double fa = f(a);
            const double fb = f(b);
            if (fa > -1.0)
                kept.push_back(a);
            // A crossing is added only when the ends lie at least 1 to either side, so the divisor
            // is never near zero. With fa = 3 and fb = -1, s = 3 / 4, three quarters of the way
            // from a to b. Ends closer to the line count as lying on it and need no extra point.
            if ((fa <= -1.0 && fb >= 1.0) || (fa >= 1.0 && fb <= -1.0)) {
                const double s = fa / (fa - fb);
                kept.push_back({a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s});
            }
        }
        MDPolygonSet piece;
        piece.Assign(kept.data(), static_cast<int>(kept.size()), false);
        if (kept.size() >= 3)
            MDPolygonSet::Union(result, result, piece);
    }
    if (!result.IsEmpty())
        MDPolygonSet::Intersect(result, result, in);
    out = result;
    return true;
}

// Returns 0 when no floor has this level.
MdiObjectHandle FindFloorOfLevel(MdiObjectHandle parent, std::int32_t level) {
    const MDFloor* floor = FindFloorByIndex(GetObjectTable().Find(parent), level);
    return floor ? floor->handle : 0;
}

} // namespace planbase
