// The polygon utility functions the build-up calls, bound once by ordinal.
#pragma once

#include "meshutil/meshutil.h"

namespace planbase::buildup {

struct MeshutilApi {
    decltype(&Mut_Clear) Clear;
    decltype(&Mut_SetOption) SetOption;
    decltype(&Mut_SetOutline) SetOutline;
    decltype(&Mut_AddHole) AddHole;
    decltype(&Mut_SetRegionOutline) SetRegionOutline;
    decltype(&Mut_AddRegionContour) AddRegionContour;
    decltype(&Mut_BuildRegion) BuildRegion;
    decltype(&Mut_EndRegion) EndRegion;
    decltype(&Mut_SetPolygon) SetPolygon;
    decltype(&Mut_CutHoles) CutHoles;
    decltype(&Mut_Triangulate) Triangulate;
    decltype(&Mut_BeginResult) BeginResult;
    decltype(&Mut_GetPolygonNum) GetPolygonNum;
    decltype(&Mut_GetVertexNum) GetVertexNum;
    decltype(&Mut_GetPolygons) GetPolygons;
    decltype(&Mut_OffsetPolygon) OffsetPolygon;
};

// Null when an ordinal is missing.
const MeshutilApi* Meshutil();

} // namespace planbase::buildup
