// Region headers of rooms, their ranking and the region table.
#include <cmath>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/object_table.h"

namespace planbase {

// The array is static, so the pointer stays valid after the return. The count is optional here and
// in the two lists below.
const std::int32_t* VoidRoomTypes(int* count) {
    static const std::int32_t kTypes[] = {kRoomVoid};
    if (count)
        *count = 1;
    return kTypes;
}

const std::int32_t* PorchBayRoomTypes(int* count) {
    static const std::int32_t kTypes[] = {kRoomPorch, kRoomBayWindow};
    if (count)
        *count = 2;
    return kTypes;
}

const std::int32_t* OutsideRoomTypes(int* count) {
    static const std::int32_t kTypes[] = {kRoomBalcony, kRoomPorch, kRoomBayWindow};
    if (count)
        *count = 3;
    return kTypes;
}

// Ranks void above ordinary rooms, those above bay windows, and porches last. Balconies fall under
// the default and rank as ordinary rooms.
float RoomTypePriority(std::int32_t type) {
    switch (type) {
    case kRoomVoid:
        return 1.0f;
    case kRoomPorch:
        return -1.0f;
    case kRoomBayWindow:
        return -0.9f;
    default:
        return 0.0f;
    }
}

// Positive when a outranks b. Different types are settled by priority alone, so a balcony and an
// ordinary room tie at 0 whatever their levels. Within one type the higher floor wins, then the
// lower ceiling.
int CompareRegionHeaders(const MDRegionHeader& a, const MDRegionHeader& b) {
    if (a.type != b.type) {
        const float pa = RoomTypePriority(a.type);
        const float pb = RoomTypePriority(b.type);
        return pa > pb ? 1 : (pa < pb ? -1 : 0);
    }
    if (a.floorLevel > b.floorLevel)
        return 1;
    if (a.floorLevel < b.floorLevel)
        return -1;
    if (a.ceilingLevel < b.ceilingLevel)
        return 1;
    if (a.ceilingLevel > b.ceilingLevel)
        return -1;
    return 0;
}

// A porch answers true even without a neighbour. A balcony or bay window needs one that is neither
// porch nor balcony, so two adjoining bay windows both give true.
bool UsesOutsideFace(const MDFloorRegion* region, const MDFloorRegion* neighbour) {
    if (!region)
        return false;
    const std::int32_t t = region->header.type;
    if (t == kRoomPorch)
        return true;
    if ((t == kRoomBalcony || t == kRoomBayWindow) && neighbour) {
        const std::int32_t n = neighbour->header.type;
        return n != kRoomPorch && n != kRoomBalcony;
    }
    return false;
}

bool IsNonPorchRegion(const MDFloorRegion* region) {
    return region && region->header.type != kRoomPorch;
}

// Takes roofs as well as rooms; for other kinds the vector stays as it was.
bool GetRoomOutline(MdiObjectHandle object, std::vector<MDPoint2D>* points) {
    const MDObject* o = GetObjectTable().Find(object);
    if (!o || !points)
        return false;
    if (o->GetKind() == MDI_KIND_ROOM) {
        *points = static_cast<const MDRoom*>(o)->outline;
        return true;
    }
    if (o->GetKind() == MDI_KIND_ROOF) {
        *points = static_cast<const MDRoof*>(o)->roofOutline;
        return true;
    }
    return false;
}

// Builds the header in a local copy and stores it at the end, so a failure leaves the caller's
// header untouched.
bool MDFloorAnalysis::MakeRegionHeader(MdiObjectHandle object, MDRegionHeader* header) const {
    if (!header)
        return false;
    const auto* room = GetObjectTable().FindAs<MDRoom>(object);
    if (!room)
        return false;
    const RoomInfo info = room->info;
    MDRegionHeader h;
    h.object = object;
    h.ceilingObject = 0;
    h.type = info.roomType;
    h.top = topLevel;
    h.bottom = baseLevel;
    h.floorTop = topLevel;
    h.floorLevel = info.floorLevel;
    h.ceilingLevel = info.ceilingLevel;
    h.spanBottom = baseLevel;
    h.spanTop = kLargestDouble;
    h.spanKind = 0;
    if (info.spanKind != 0) {
        h.spanTop = info.spanBottom + info.spanHeight;
        // Kind 1 becomes 3 and any other non-zero kind becomes 1.
        h.spanKind = info.spanKind == 1 ? 3 : 1;
        h.spanBottom = info.spanBottom;
        h.bottom = info.spanBottom;
    }
    // Comes after the span so that a room's own extent overrides the limits set there. With bottom
    // 20 and height 240 the top is 260; without a positive height it stays at topLevel.
    if (info.extentFlags & RoomInfo::kOwnExtent) {
        const double s = info.extentBottom;
        const double ht = info.extentHeight;
        h.bottom = s;
        h.top = ht > 0.0 ? s + ht : topLevel;
        h.spanBottom = s;
        h.spanTop = s + ht;
    }
    std::uint32_t flags = 0;
    if (info.attribute2 == 1 || h.type == kRoomPorch || h.type == kRoomBalcony)
        flags |= kHeaderOutside;
    if (info.attribute1 == 2 || h.type == kRoomVoid)
        flags |= kHeaderVoidLike;
    if (h.type == kRoomVoid)
        flags |= kHeaderFloorAtBase | kHeaderVoidLike;
    if (h.type == kRoomPorch || h.type == kRoomBalcony)
        flags |= kHeaderCeilingAtTop;
    h.flags = flags;
    // The flags replace the levels given by the room, which has to happen before the comparisons
    // and the ceiling plane below use them.
    if (flags & kHeaderFloorAtBase)
        h.floorLevel = baseLevel;
    if (flags & kHeaderCeilingAtTop)
        h.ceilingLevel = topLevel;
    // Keeps the top and bottom of a bay window off its ceiling and floor: with both top and
    // ceiling at 250, the top moves to 251. The span moves along.
    if (h.type == kRoomBayWindow) {
        if (std::fabs(h.top - h.ceilingLevel) <= 0.001) {
            h.top += 1.0;
            h.spanTop += 1.0;
        }
        if (std::fabs(h.bottom - h.floorLevel) <= 0.001) {
            h.bottom -= 1.0;
            h.spanBottom -= 1.0;
        }
    }
    // A horizontal plane facing down, zero where z equals the ceiling level.
    h.ceilingPlane = {0.0, 0.0, -1.0, h.ceilingLevel};
    h.roofPlane = {};
    *header = h;
    return true;
}

} // namespace planbase
