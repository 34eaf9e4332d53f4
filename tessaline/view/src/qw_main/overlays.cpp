/*
 * Selects the engine's current walk path to suit the lines mode, and finds the wall group among a
 * part's children.
 */
#include "view/qw_main/overlays.h"

#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_MAIN {

void SetCurrentWalkPath(int32_t& path) {
    int32_t current = -1;
    if (Kxi_GetCurrentLead(&current) < 0)
        current = -1;
    if (View().DrawLinesMode == 1) {
        // A path of 1 or less selects none.
        Kxi_SetCurrentLead(path > 1 ? path : -1);
        return;
    }
    if (View().DrawLinesMode == 0 && current >= 2)
        Kxi_SetCurrentLead(-1);
}

// Searches direct children only and returns the first match, or -1. The low 16 bits of the id must
// be 9 and bit 28 set: 0x10000009 matches, 0x00000009 does not.
int32_t FindPlanWallsPart(int32_t part) {
    constexpr int32_t kWallGroupKind = 9;
    constexpr uint32_t kWallGroupMark = 1u << 28;
    const int32_t count = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(part, i);
        int32_t id = 0, flags = 0;
        if (child < 0 || Kxi_GetWorkPartsID(child, &id, &flags) < 0)
            continue;
        const auto bits = static_cast<uint32_t>(id);
        if ((bits & 0xFFFFu) == kWallGroupKind && (bits & kWallGroupMark) != 0)
            return child;
    }
    return -1;
}

} // namespace tessaline::QW_MAIN
