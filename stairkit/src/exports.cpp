// The exported entry points. Each creates one shape object for one call, lets it build, and
// destroys it; nothing escapes as an exception and every result is 0.
#include "stairkit/stairkit.h"

#include <memory>

#include "links.h"
#include "shapes.h"
#include "tlos/dynlib.h"

using namespace stairkit;

namespace {
// Objects of any other type are passed over by Ski_BuildUpStairs, even when the NWID is found.
constexpr std::int32_t kKindStairs = 9;
} // namespace

extern "C" {

// Reads the object's record from the plan database and builds from it. An unready link, an unknown
// NWID, a wrong object type and a successful build all give the same 0, so the caller cannot tell
// them apart.
int32_t Ski_BuildUpStairs(int32_t, int32_t nwid) {
    try {
        const PlanbaseLink& pb = Planbase();
        if (!pb.Ready())
            return 0;
        const Handle object = pb.FindObject(nwid);
        if (!object || pb.QueryObjectType(object) != kKindStairs)
            return 0;
        // Zeroed first, so a field that the link leaves unwritten reads as 0 rather than as stack
        // garbage.
        std::uint8_t bytes[StairsInfo::kSize] = {};
        pb.GetStairsInfo(object, bytes);
        const StairsInfo info = StairsInfo::Read(bytes);
        std::unique_ptr<mdStairs> stairs = MakeStairs(info.shape, object, info);
        if (stairs && stairs->Buildable())
            stairs->BuildUp(object, info);
    } catch (...) {
    }
    return 0;
}

// Takes its data from the caller's two records instead of the database. Both are checked for null
// before either is read, while object goes on unchecked, since 0 is allowed.
int32_t Ski_GetPreviewStairs(int32_t object, const void* infoRecord, const void* optionsRecord) {
    try {
        if (!infoRecord || !optionsRecord)
            return 0;
        const StairsInfo info = StairsInfo::Read(infoRecord);
        const PreviewOptions options = PreviewOptions::Read(optionsRecord);
        std::unique_ptr<mdStairs> stairs = MakePreviewStairs(info.shape, info, options);
        if (stairs && stairs->Buildable())
            stairs->BuildUp(static_cast<Handle>(object), info);
    } catch (...) {
    }
    return 0;
}

int32_t Ski_GetPreviewStairsShape(int32_t, int32_t, int32_t) {
    return 0;
}

int32_t Ski_GetPreviewStairsShapeNum(int32_t, int32_t, int32_t* count) {
    if (count)
        *count = 10;
    return 0;
}

} // extern "C"

// Callers may bind by number, so an entry must keep its ordinal; a new function needs a new
// number.
TL_ORDINAL_TABLE(TL_ORDINAL(1, Ski_BuildUpStairs), TL_ORDINAL(2, Ski_GetPreviewStairs),
                 TL_ORDINAL(3, Ski_GetPreviewStairsShape),
                 TL_ORDINAL(4, Ski_GetPreviewStairsShapeNum));
