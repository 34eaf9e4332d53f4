/*
 * Loads the polygon library and resolves its functions by ordinal into one static table. The first
 * call of Meshutil does the work and later calls return the same pointer, or the same null after a
 * failure.
 */
#include "meshutil_binding.h"

#include "tlos/dynlib.h"

namespace planbase::buildup {

namespace {
platform::HMODULE library = nullptr;

template <class F> bool Bind(F& f, int ordinal) {
    f = reinterpret_cast<F>(
        platform::GetProcAddressByOrdinal(library, static_cast<std::uint16_t>(ordinal)));
    return f != nullptr;
}

// The library stays loaded for the life of the process, like its working state.
MeshutilApi* Load() {
    static MeshutilApi api;
    library = platform::LoadLibrary("Meshutil.dll");
    if (!library)
        return nullptr;
    // The chain stops at the first ordinal not found. The partly filled table is then withheld, so
    // callers need only test one pointer.
    const bool ok =
        Bind(api.Clear, 43) && Bind(api.SetOption, 70) && Bind(api.SetOutline, 71) &&
        Bind(api.AddHole, 72) && Bind(api.SetRegionOutline, 73) && Bind(api.AddRegionContour, 74) &&
        Bind(api.BuildRegion, 102) && Bind(api.EndRegion, 41) && Bind(api.SetPolygon, 78) &&
        Bind(api.CutHoles, 100) && Bind(api.Triangulate, 156) && Bind(api.BeginResult, 150) &&
        Bind(api.GetPolygonNum, 5) && Bind(api.GetVertexNum, 4) && Bind(api.GetPolygons, 7) &&
        Bind(api.OffsetPolygon, 151);
    return ok ? &api : nullptr;
}
} // namespace

const MeshutilApi* Meshutil() {
    // Initialised once, so a failed load is not tried again.
    static const MeshutilApi* api = Load();
    return api;
}

} // namespace planbase::buildup
