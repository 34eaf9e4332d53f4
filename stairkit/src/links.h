// The functions of the floor-plan object database and of the polygon utilities, bound by their
// ordinals through the tables those libraries publish. A missing ordinal leaves a null pointer;
// Ready() says whether every one was found.
#pragma once

#include <cstdint>

namespace stairkit {

using Handle = std::uint32_t;

// Handle 0 means no object to the callers in md_stairs.cpp, which test for it and for Ready()
// before they call.
struct PlanbaseLink {
    std::int32_t (*QueryObjectType)(Handle) = nullptr;                        // 1
    Handle (*FindObject)(std::int32_t) = nullptr;                             // 2
    Handle (*GetParentObject)(Handle) = nullptr;                              // 3
    // Called in two passes: first with a null buffer, comparing the result with the expected size,
    // then with a buffer of that size, checking the result again.
    std::int32_t (*GetObjectData)(Handle, std::int32_t, void*) = nullptr;     // 10
    std::int32_t (*GetObjectNWID)(Handle) = nullptr;                          // 11
    std::int32_t (*GetObjectMaterial)(Handle, std::int32_t, void*) = nullptr; // 15
    std::int32_t (*GetTexture)(Handle, std::int32_t, void*) = nullptr;        // 59
    // The caller takes a negative result as failure and falls back to floor 1.
    std::int32_t (*GetFloorInfo)(Handle, void*) = nullptr;                    // 142
    std::int32_t (*GetStairsInfo)(Handle, void*) = nullptr;                   // 242
    // Called in the same two passes, but the result is compared with a number of blocks, not of
    // bytes.
    std::int32_t (*GetStairsBlocks)(Handle, void*) = nullptr;                 // 244
    // All or nothing: one missing function makes the whole table count as unusable.
    bool Ready() const;
};

// The members are in a different order from the Bind calls, which go by name, so reordering them
// here changes no binding.
struct MeshutilLink {
    std::int32_t (*Clear)() = nullptr;
    std::int32_t (*SetOutline)(std::int32_t, const double*, const double*, const double*,
                               const void*, const void*, const void*) = nullptr;
    std::int32_t (*AddHole)(std::int32_t, const double*) = nullptr;
    std::int32_t (*SetPolygon)(std::int32_t, const double*, const void*, const double*,
                               const double*, const void*, std::int32_t) = nullptr;
    std::int32_t (*CutHoles)() = nullptr;
    std::int32_t (*Extrude)(const double*, double, std::int32_t, std::int32_t) = nullptr;
    std::int32_t (*BeginResult)() = nullptr;
    std::int32_t (*GetPolygonNum)(std::int32_t*) = nullptr;
    std::int32_t (*GetVertexNum)(std::int32_t, std::int32_t*) = nullptr;
    std::int32_t (*GetPolygons)(double*, void*, double*, double*, std::int32_t*, std::int32_t*,
                                std::uint8_t*, void*, void*) = nullptr;
    bool Ready() const;
};

// The first call loads the library; later calls return the same table.
const PlanbaseLink& Planbase();
const MeshutilLink& Meshutil();

} // namespace stairkit
