// A storey of a house as the floor plan builds it, for tests of the floor lists: a part of the
// top level shown in the lists, carrying the floor plan's wizard, at its floor height.
#pragma once

#include <kx3d/kx3d.h>

#include <cstdint>

namespace tessaline::testing {

inline int32_t AddStoreyPart(const char* name, float z) {
    const int32_t p = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(p, name);
    Kxi_SetPartsLayerDispSW(p, 1);
    Kxi_SetWizardEx(p, 2, "間取り", "", 0, nullptr);
    const KxVec3 pos{0, 0, z}, rot{0, 0, 0}, size{1, 1, 1};
    Kxi_SetPartsOffset(p, &pos, &rot, &size);
    return p;
}

} // namespace tessaline::testing
