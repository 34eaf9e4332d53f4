// Entry points of the 3D shape generation: each hands the object, with a fresh build context on
// the analysis of its floor, to its builder. Pillars and beams are checked only; their
// builders follow.
#include "planbase/shape_generation.h"

#include "planbase/buildup/builders.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

MdiObjectHandle ObjectOfNwid(std::int32_t nwid) {
    return nwid == -1 ? 0 : Mdi_FindObject(nwid);
}

} // namespace

std::int32_t BuildSiteShapes(MDSiteAnalysis* analysis, std::int32_t value, std::int32_t nwid) {
    return buildup::BuildSite(analysis, value, nwid);
}

std::int32_t BuildExteriorWallShapes(MDFloorAnalysis* analysis, std::int32_t value,
                                     std::int32_t nwid) {
    buildup::MDBuildContext context{analysis, {}};
    return buildup::BuildExteriorWall(context, value, nwid);
}

std::int32_t BuildRoomShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid) {
    buildup::MDBuildContext context{analysis, {}};
    return buildup::BuildRoom(context, value, nwid);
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
