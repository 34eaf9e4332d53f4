// The Info record exports of every kind, for tests that walk all of them.
#pragma once

#include <cstddef>

#include "planbase/mdi.h"

namespace {

struct InfoPair {
    const char* name;
    int32_t kind;
    int32_t (*set)(MdiObjectHandle, const void*);
    int32_t (*get)(MdiObjectHandle, void*);
    std::size_t size;
    bool firstIntIsMinusOne; // default of the int at offset 0
};

[[maybe_unused]] const InfoPair kPairs[] = {
    {"app object", MDI_KIND_APP_OBJECT, Mdi_SetAppObjectInfo, Mdi_GetAppObjectInfo, 8, false},
    {"instance", MDI_KIND_INSTANCE, Mdi_SetInstanceInfo, Mdi_GetInstanceInfo, 16, true},
    {"site ex", MDI_KIND_SITE, Mdi_SetSiteInfoEx, Mdi_GetSiteInfoEx, 48, true},
    {"site region", MDI_KIND_SITE_REGION, Mdi_SetSiteRegionInfo, Mdi_GetSiteRegionInfo, 96, false},
    {"house", MDI_KIND_HOUSE, Mdi_SetHouseInfo, Mdi_GetHouseInfo, 16, true},
    {"floor", MDI_KIND_FLOOR, Mdi_SetFloorInfo, Mdi_GetFloorInfo, 48, true},
    {"room", MDI_KIND_ROOM, Mdi_SetRoomInfo, Mdi_GetRoomInfo, 144, true},
    {"pillar", MDI_KIND_PILLAR, Mdi_SetPillarInfo, Mdi_GetPillarInfo, 80, true},
    {"beam", MDI_KIND_BEAM, Mdi_SetBeamInfo, Mdi_GetBeamInfo, 80, true},
    {"stairs", MDI_KIND_STAIRS, Mdi_SetStairsInfo, Mdi_GetStairsInfo, 112, true},
    {"fitting", MDI_KIND_FITTING, Mdi_SetFittingInfo, Mdi_GetFittingInfo, 328, true},
    {"hole", MDI_KIND_HOLE, Mdi_SetHoleInfo, Mdi_GetHoleInfo, 64, false},
    {"expansion", MDI_KIND_WALL_EXPANSION, Mdi_SetExpansionWallInfo, Mdi_GetExpansionWallInfo, 56,
     false},
    {"roof group", MDI_KIND_ROOF_GROUP, Mdi_SetRoofGroupInfo, Mdi_GetRoofGroupInfo, 44, true},
    {"roof", MDI_KIND_ROOF, Mdi_SetRoofInfo, Mdi_GetRoofInfo, 80, false},
    {"skylight", MDI_KIND_SKYLIGHT, Mdi_SetSkylightInfo, Mdi_GetSkylightInfo, 120, false},
    {"exterior wall", MDI_KIND_EXTERIOR_WALL, Mdi_SetExternalWallInfo, Mdi_GetExternalWallInfo, 20,
     true},
    {"node parts", MDI_KIND_NODE_PARTS, Mdi_SetNodePartsInfo, Mdi_GetNodePartsInfo, 96, false},
    {"file parts", MDI_KIND_FILE_PARTS, Mdi_SetFilePartsInfo, Mdi_GetFilePartsInfo, 352, false},
    {"coved", MDI_KIND_COVED_CEILING, Mdi_SetCovedCeilingInfo, Mdi_GetCovedCeilingInfo, 8, false},
    {"slope", MDI_KIND_SLOPE_CEILING, Mdi_SetSlopeCeilingInfo, Mdi_GetSlopeCeilingInfo, 16, false},
};

// The pair of a kind, or null.
[[maybe_unused]] const InfoPair* PairOf(int32_t kind) {
    for (const InfoPair& p : kPairs)
        if (p.kind == kind)
            return &p;
    return nullptr;
}

} // namespace
