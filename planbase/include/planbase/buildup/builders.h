// The builders that turn the objects of an analysed floor or site into parts and faces of the
// polygon database: wall faces, exterior walls, rooms (inner walls, floor, ceilings) and sites.
// A part is always identified by the NWID of the object that owns it; faces are stored relative
// to their part's placement.
#pragma once

#include <cstdint>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/analysis/site_analysis.h"
#include "planbase/buildup/vector3.h"

namespace planbase::buildup {

// The receiver of the builders of one build-up call.
struct MDBuildContext {
    MDFloorAnalysis* analysis = nullptr;
    MDPlacement placement;
};

// Passed by the caller of BuildWallFace through to names and data entries.
struct WallFaceOptions {
    static constexpr std::int32_t kFoundation = 16;
    static constexpr std::int32_t kOtherSide = 64;
    std::int32_t nameKey = -1;
    std::int32_t flags = 0;
    std::int32_t neighbourNwid = -1;
    std::int32_t neighbourKind = -1;
    std::int32_t edgeValue = 0;
    std::vector<double> partHeights; // the face only changes part there, not surface
};

// The faces of one wall record of the wall edge from start to end.
void BuildWallFace(MDBuildContext& context, MdiObjectHandle wall, int start, int end,
                   const MDWallBand& record, const WallFaceOptions& options);
void BuildRoomWallFaces(MDBuildContext& context, MdiObjectHandle room, int a, int b,
                        const WallFaceOptions& options);

std::int32_t BuildExteriorWall(MDBuildContext& context, std::int32_t owner, std::int32_t nwid);
std::int32_t BuildRoom(MDBuildContext& context, std::int32_t owner, std::int32_t nwid);
// Into the parts of the rooms and exterior walls the pillar stands in; 0 also when the analysis
// holds nothing of it. -4 no object, -3 not a pillar, -6 no root or no analysis.
std::int32_t BuildPillar(MDBuildContext& context, std::int32_t owner, std::int32_t nwid);
// Into the parts of the rooms the beam crosses; 0 also when the analysis holds nothing of it.
// -1 no object, -2 not a beam, -3 no analysis.
std::int32_t BuildBeam(MDBuildContext& context, std::int32_t owner, std::int32_t nwid);
int BuildRoomFloor(MDBuildContext& context, MdiObjectHandle room);
int BuildFloorSteps(MDBuildContext& context, MdiObjectHandle room);
int BuildRoomCeilings(MDBuildContext& context, MdiObjectHandle room);
// -3 no object with the NWID, -4 not a site, -1 no analysis or no region.
std::int32_t BuildSite(MDSiteAnalysis* analysis, std::int32_t owner, std::int32_t nwid);

// The index of the step from `from` to `to` in the region's loop, -1 when none.
int FindLoopStep(const MDFloorRegion& region, int to, int from);

} // namespace planbase::buildup
