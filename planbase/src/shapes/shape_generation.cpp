// Entry points of the 3D shape generation: each hands the object, with a fresh build context on
// the analysis of its floor, to its builder.
#include "planbase/shape_generation.h"

#include "planbase/buildup/builders.h"

namespace planbase {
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

std::int32_t BuildPillarShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid) {
    buildup::MDBuildContext context{analysis, {}};
    return buildup::BuildPillar(context, value, nwid);
}

std::int32_t BuildBeamShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid) {
    buildup::MDBuildContext context{analysis, {}};
    return buildup::BuildBeam(context, value, nwid);
}

} // namespace planbase
