#include "planbase/buildup/outlines.h"

#include <algorithm>
#include <cstring>

#include "planbase/object_table.h"

namespace planbase::buildup {

int CopyShapePoints(MDPoint2* destination, const MD2DShape& shape, int n) {
    if (!destination)
        return 0;
    const int count = static_cast<int>(shape.outline.size());
    const int k = (n < 0 || n > count) ? count : n;
    std::copy(shape.outline.begin(), shape.outline.begin() + k, destination);
    return k;
}

bool ReadRoomInfo(MdiObjectHandle object, RoomInfo* destination) {
    const MDRoom* room = GetObjectTable().FindAs<MDRoom>(object);
    if (!room || !destination)
        return false;
    *destination = room->info;
    return true;
}

int GetRoomPlacement(MdiObjectHandle object, MDPlacement* placement) {
    if (!placement)
        return -1;
    *placement = MDPlacement{};
    const MDRoom* room = GetObjectTable().FindAs<MDRoom>(object);
    if (!room)
        return 0;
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

} // namespace planbase::buildup
