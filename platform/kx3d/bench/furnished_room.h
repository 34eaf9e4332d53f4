// The furnished room the engine's benchmarks share: a floor, four walls and 120 pieces of
// furniture, each a sphere of 32 x 64 faces (about 4,000 triangles) beside a box; about half a
// million triangles in 245 shapes. The session must be open, in millimetres. Finer spheres
// (vDiv x hDiv faces) give the same layout with more triangles.
#pragma once

#include "kx3d/kx3d.h"

inline void BuildFurnishedRoom(int vDiv = 32, int hDiv = 64) {
    auto box = [](KxVec3 size, KxVec3 pos, int kind) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, kind);
        KxVec3 rot{0, 0, 0};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    };
    box({8000, 6000, 100}, {0, 0, -100}, KX_SHAPE_BOX);
    box({8000, 100, 2500}, {0, 3000, 0}, KX_SHAPE_BOX);
    box({8000, 100, 2500}, {0, -3000, 0}, KX_SHAPE_BOX);
    box({100, 6000, 2500}, {4000, 0, 0}, KX_SHAPE_BOX);
    box({100, 6000, 2500}, {-4000, 0, 0}, KX_SHAPE_BOX);
    for (int i = 0; i < 120; ++i) {
        float x = -3500 + (i % 12) * 640.0f, y = -2500 + (i / 12) * 520.0f;
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        KxVec3 pos{x, y, 400}, rot{0, 0, 0}, size{400, 400, 400};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetSphereParameter(m, s, vDiv, hDiv, nullptr, nullptr, nullptr, nullptr, 0);
        box({500, 400, 380}, {x, y, 0}, KX_SHAPE_BOX);
    }
}

// The triangles of that room: a box is 12, a sphere's quads 2 each but for the rows at the poles,
// whose quads close to one triangle (477,660 at 32 x 64).
inline int64_t FurnishedRoomTriangles(int vDiv = 32, int hDiv = 64) {
    return 5 * 12 + 120 * (12 + 2 * (int64_t)vDiv * hDiv - 2 * hDiv);
}
