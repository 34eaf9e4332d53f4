// The floor-plan 3D shape generation: builds the polygons and parts of one site, exterior wall,
// room, pillar or beam into the outside polygon database from the analysis that the build-up
// session made of its floor or site. The caller value is stored in every part record given to
// the database. Each returns 0 or a negative code.
#pragma once

#include <cstdint>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/analysis/site_analysis.h"

namespace planbase {

// -3 no object with that NWID, -4 not a site, -1 no analysis or no site region.
std::int32_t BuildSiteShapes(MDSiteAnalysis* analysis, std::int32_t value, std::int32_t nwid);
// -1 no object or no analysis, -2 not an exterior wall, -3 the analysis' floor is no floor.
std::int32_t BuildExteriorWallShapes(MDFloorAnalysis* analysis, std::int32_t value,
                                     std::int32_t nwid);
// -1 no object, -2 not a room or no outline.
std::int32_t BuildRoomShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid);
// -3 no object, -4 not a pillar.
std::int32_t BuildPillarShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid);
// -1 no object, -2 not a beam.
std::int32_t BuildBeamShapes(MDFloorAnalysis* analysis, std::int32_t value, std::int32_t nwid);

} // namespace planbase
