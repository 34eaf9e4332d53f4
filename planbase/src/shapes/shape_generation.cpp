// Entry points of the 3D shape generation. They check the object and the analysis the build-up
// hands them; writing the polygons into the polygon database follows with the shape builders.
#include "planbase/shape_generation.h"

#include "planbase/object_table.h"

namespace planbase {
namespace {

MdiObjectHandle ObjectOfNwid(std::int32_t nwid) {
    return nwid == -1 ? 0 : Mdi_FindObject(nwid);
}

} // namespace

std::int32_t BuildSiteShapes(MDSiteAnalysis* analysis, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle h = ObjectOfNwid(nwid);
    if (h == 0)
        return -3;
    if (GetObjectTable().GetKind(h) != MDI_KIND_SITE)
        return -4;
    if (!analysis || analysis->RegionCount() == 0)
        return -1;
    return 0;
}

std::int32_t BuildExteriorWallShapes(MDFloorAnalysis* analysis, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle h = ObjectOfNwid(nwid);
    if (h == 0 || !analysis)
        return -1;
    if (GetObjectTable().GetKind(h) != MDI_KIND_EXTERIOR_WALL)
        return -2;
    if (GetObjectTable().GetKind(analysis->floor) != MDI_KIND_FLOOR)
        return -3;
    return 0;
}

std::int32_t BuildRoomShapes(MDFloorAnalysis* analysis, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle h = ObjectOfNwid(nwid);
    if (h == 0 || !analysis)
        return -1;
    const auto* room = GetObjectTable().FindAs<MDRoom>(h);
    if (!room || room->outline.empty())
        return -2;
    return 0;
}

std::int32_t BuildPillarShapes(MDFloorAnalysis* analysis, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle h = ObjectOfNwid(nwid);
    if (h == 0 || !analysis)
        return -3;
    if (GetObjectTable().GetKind(h) != MDI_KIND_PILLAR)
        return -4;
    return 0;
}

std::int32_t BuildBeamShapes(MDFloorAnalysis* analysis, std::int32_t, std::int32_t nwid) {
    const MdiObjectHandle h = ObjectOfNwid(nwid);
    if (h == 0 || !analysis)
        return -1;
    if (GetObjectTable().GetKind(h) != MDI_KIND_BEAM)
        return -2;
    return 0;
}

} // namespace planbase
