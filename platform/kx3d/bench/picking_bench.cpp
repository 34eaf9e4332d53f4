// Picks and walk steps on a furnished scene of about 100,000 triangles.
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

int64_t Triangles(int32_t model, int32_t shape) {
    int64_t n = 0;
    for (int32_t list = 0; list < Kxi_GetPrimitiveListNum(model, shape); ++list) {
        int32_t type = 0;
        uint16_t length = 0, count = 0;
        Kxi_GetPrimitiveType(model, shape, list, &type);
        Kxi_GetPrimtivePolygonArrange(model, shape, list, &length);
        std::vector<uint16_t> polys(length + 1u);
        Kxi_GetPrimtivePolygon(model, shape, list, &count, polys.data());
        for (size_t at = 0, p = 0; p < count && at < length; ++p) {
            uint16_t corners = polys[at++];
            n += corners > 2 ? corners - 2 : 0;
            if (type == 1)
                at += corners;
        }
    }
    return n;
}

// 288 spheres of 360 triangles on a 24 x 12 grid over a floor: 103,692 triangles.
int64_t BuildScene() {
    Kxi_Initialize();
    int64_t total = 0;
    int32_t floorModel = Kxi_CreateModel();
    int32_t floorPart = Kxi_CreateChildParts(0);
    Kxi_AddModel(floorPart, floorModel);
    int32_t fs = Kxi_CreateShape(floorModel, KX_SHAPE_BOX);
    KxVec3 fp{18000, 9000, -100}, fr{0, 0, 0}, fz{40000, 20000, 100};
    Kxi_SetShapeOffset(floorModel, fs, &fp, &fr, &fz);
    total += Triangles(floorModel, fs);
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 12; ++j) {
            int32_t m = Kxi_CreateModel();
            int32_t p = Kxi_CreateChildParts(0);
            Kxi_AddModel(p, m);
            int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
            Kxi_SetSphereParameter(m, s, 10, 20, &a, &b, &c, &d, 1);
            KxVec3 pos{1500.0f * i, 1500.0f * j, 0}, rot{0, 0, 0}, size{800, 800, 800};
            Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
            total += Triangles(m, s);
        }
    return total;
}

void PickRays(benchmark::State& state) {
    int64_t tris = BuildScene();
    int32_t part, model, shape, x, y, z;
    float dist;
    int i = 0;
    for (auto _ : state) {
        // Down onto the grid and across a row, as the view panes and the walker pick.
        KxVec3 o{float(i % 37) * 950, float(i % 17) * 1000, 5000}, dn{0, 0, -1};
        benchmark::DoNotOptimize(Kxi_Select(0, &o, &dn, 0, &part, &model, &shape, &x, &y, &z, &dist));
        KxVec3 s{-2000, float(i % 13) * 1500, 400}, across{1, 0.02f, 0};
        benchmark::DoNotOptimize(
            Kxi_Select(0, &s, &across, 0, &part, &model, &shape, &x, &y, &z, &dist));
        ++i;
    }
    state.counters["triangles"] = double(tris);
    state.counters["picks/s"] = benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate);
    Kxi_Terminate();
}
BENCHMARK(PickRays);

void WalkSteps(benchmark::State& state) {
    int64_t tris = BuildScene();
    Kxi_SetWalkThroughMode(1, 1);
    KxVec3 start{-1000, 750, 1500}, dir{1, 0.1f, 0};
    Kxi_SetView(0, 0, &start, &dir, 80, 0, 5000, nullptr);
    for (auto _ : state) {
        KxVec3 e, d;
        float f, b, l;
        Kxi_GetView(0, 0, &e, &d, &f, &b, &l, nullptr);
        if (e.x > 36000 || e.y > 18000) { // out of the room: start again
            e = start;
            d = dir;
        }
        benchmark::DoNotOptimize(Kxi_WalkAlong(0, &e, &d, f, b, l, 0, -350));
    }
    state.counters["triangles"] = double(tris);
    Kxi_Terminate();
}
BENCHMARK(WalkSteps);

} // namespace

BENCHMARK_MAIN();
