// The models the window benchmarks open and the file benchmarks save: 20,000 boxes (kind 0), or
// rows of fine spheres of about a million, three and six million triangles (kinds 1 to 3).
#pragma once

#include "kx3d/kx3d.h"

#include <cmath>

namespace kx3d_bench {

constexpr int kGridParts = 20000;
// Spheres of 65,024 triangles: about a million, three and six million triangles.
constexpr int kGridSpheres[4] = {0, 16, 46, 92};

// The triangles of a model BuildGridModel builds.
inline double GridModelTriangles(int kind) {
    return kind == 0 ? 12.0 * kGridParts : 65024.0 * kGridSpheres[kind];
}

// Into the open session: 20,000 boxes of 900 mm on a square grid of 1 m cells (kind 0; `boxes`
// others), or spheres of 128 x 256 faces (1 to 3) in rows of 16.
inline void BuildGridModel(int kind, int boxes = kGridParts) {
    const int n = kind == 0 ? boxes : kGridSpheres[kind];
    const int side = kind == 0 ? (int)std::ceil(std::sqrt(double(n))) : 16;
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < n; ++i) {
        const int32_t m = Kxi_CreateModel();
        const int32_t p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        const int32_t s = Kxi_CreateShape(m, kind == 0 ? KX_SHAPE_BOX : KX_SHAPE_SPHERE);
        if (kind > 0)
            Kxi_SetSphereParameter(m, s, 128, 256, &a, &b, &c, &d, 1);
        KxVec3 pos{1000.0f * float(i % side), 1000.0f * float(i / side), 0}, rot{0, 0, 0},
            size{900, 900, 900};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    }
}

} // namespace kx3d_bench
