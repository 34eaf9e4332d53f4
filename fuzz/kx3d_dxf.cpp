// The engine's DXF reader: faces, meshes and walls of an ASCII drawing under a new part. A part
// it makes has finite boxes, in the display unit's floats as callers take them: an infinite one
// is no sanitizer's error, but a model that holds it can no longer be saved and read back.
#include "kx3d_session.h"
#include "support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
bool Finite(const KxVec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.dxf");
    tlfuzz::EngineSession session;
    const int32_t part = Kxi_DXFRead(path.c_str(), 1, 1, 1, 0, 0);
    if (part <= 0)
        return 0;
    for (int32_t kind = 0; kind < 4; ++kind) {
        KxVec3 corner{};
        if (Kxi_GetPartsBoundary(part, kind, &corner) == 0 && !Finite(corner)) {
            std::fprintf(stderr, "the part's box %d is not finite\n", kind);
            std::abort();
        }
    }
    KxVec3 position{}, rotation{}, scale{};
    if (Kxi_GetPartsOffset(part, &position, &rotation, &scale) == 0 &&
        !(Finite(position) && Finite(rotation) && Finite(scale))) {
        std::fprintf(stderr, "the part's offset is not finite\n");
        std::abort();
    }
    return 0;
}
