// Drawing a furnished room of about half a million triangles into a 1280 x 720 pane, and
// reading the picture back.
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

bool BuildRoom() {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0)
        return false;
    Kxi_SetScreenSize(3, 1280, 720);
    auto box = [](KxVec3 size, KxVec3 pos, int kind) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, kind);
        KxVec3 rot{0, 0, 0};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    };
    // Floor, four walls, then rows of furniture pieces: spheres of 32 x 64 faces (about 4,000
    // triangles each) and boxes.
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
        Kxi_SetSphereParameter(m, s, 32, 64, nullptr, nullptr, nullptr, nullptr, 0);
        box({500, 400, 380}, {x, y, 0}, KX_SHAPE_BOX);
    }
    KxVec3 eye{-3800, -2800, 1600}, dir{0.7f, 0.6f, -0.2f};
    Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
    return true;
}

// The argument adds one pass: 0 none, 1 shadows (blurred), 2 outline emphasis, 3 the fast path
// while dragging (every shape as its box).
void BM_DrawFurnishedRoom(benchmark::State& state) {
    if (!BuildRoom()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    switch (state.range(0)) {
    case 1:
        Kxi_SetDrawOption(0x10000, 1);
        Kxi_SetDrawOption(0x10003, 160);
        break;
    case 2:
        Kxi_SetOutlineFlag(1);
        break;
    case 3:
        Kxi_SetDragMode(1);
        Kxi_SetLevelOfDetail(2);
        break;
    }
    Kxi_Draw(3); // first draw uploads the meshes
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    Kxi_SetDrawOption(0x10000, 0);
    Kxi_SetOutlineFlag(0);
    Kxi_SetDragMode(0);
    Kxi_SetLevelOfDetail(0);
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_DrawFurnishedRoom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// An empty pane: clearing and reading back 1280 x 720 pixels, the cost every draw carries.
void BM_ReadBackEmptyPane(benchmark::State& state) {
    Kxi_Initialize();
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Kxi_SetScreenSize(3, 1280, 720);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_ReadBackEmptyPane)->Unit(benchmark::kMillisecond);
} // namespace
BENCHMARK_MAIN();
