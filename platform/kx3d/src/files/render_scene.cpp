// The render scene file for the local renderer and the per-part render information it uses.
#include "files.h"

#include "../engine.h"
#include "../render/settings.h"
#include "kx3d/kx3d_files.h"
#include "kx3d/kx3d_suite.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Shared by all scene writes: a version set through Kxi_SetRaytraceFileVersion stays in force for
// later calls of Kxi_RaytraceFileOut until it is set again.
uint32_t g_raytraceVersion = 2;

// The part extension block that keeps a part's render information.
constexpr int32_t kRenderInfoBlock = 331;

} // namespace

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_SetRaytraceFileVersion(int32_t version) {
    // Refusing zero and negatives keeps the cast below from turning -1 into 4294967295.
    if (version < 1)
        return KX_ERR_ARG;
    g_raytraceVersion = (uint32_t)version;
    return KX_OK;
}

KXAPI int32_t Kxi_RaytraceFileOut(int32_t level, const char* path, int32_t width, int32_t height) {
    if (!path || !*path || !D().parts.Has(level) || width < 1 || height < 1 || width > 32768 ||
        height > 32768)
        return KX_ERR_ARG;
    const render::DrawSettings& ds = render::DS();
    // Looks items up with find, so reading an unset item gives 0 without adding an entry to the
    // map.
    auto env = [](int32_t item) {
        auto it = S().extEnv.find(item);
        return it == S().extEnv.end() ? 0 : it->second;
    };
    RenderSettings r;
    r.version = g_raytraceVersion;
    r.width = width;
    r.height = height;
    r.dispMode = ds.currentDispMode;
    r.wallMask = env(13);
    // The || binds before the ?:, so any nonzero item 10, even -3, is written as 1.
    r.whiteModel = ds.whiteModel || env(10) ? 1 : 0;
    r.backColor = ds.backColor[KX_PANE_PERSPECTIVE];
    return WriteRenderScene(level, InText(path), r);
}

KXAPI int32_t Kxi_SetExtendRenderInfoEx(int32_t part, const KxExtendRenderInfo* info) {
    if (!info || !D().parts.Has(part))
        return KX_ERR_ARG;
    return Kxi_SetPartsExtendBlockDataEx(part, kRenderInfoBlock, info, sizeof *info);
}

KXAPI int32_t Kxi_GetExtendRenderInfoEx(int32_t part, KxExtendRenderInfo* info) {
    if (!info || !D().parts.Has(part))
        return KX_ERR_ARG;
    int32_t size = 0;
    // Asks for the size alone first, so the buffer can be allocated to fit.
    if (Kxi_GetPartsExtendBlockEx(part, kRenderInfoBlock, &size) != KX_OK || size < 0)
        return KX_ERR_NOT_FOUND;
    // A block written by another writer may be shorter or longer than the record.
    std::vector<uint8_t> block((size_t)size);
    // An empty block skips this read and ends as an all-zero record with KX_OK.
    if (size > 0 && Kxi_GetPartsExtendBlockDataEx(part, kRenderInfoBlock, block.data()) != KX_OK)
        return KX_ERR_NOT_FOUND;
    // Clearing first gives defined values to fields a short block lacks; bytes beyond the record
    // size are dropped. On the error returns above, the caller's record stays untouched.
    std::memset(info, 0, sizeof *info);
    std::memcpy(info, block.data(), std::min(block.size(), sizeof *info));
    return KX_OK;
}
