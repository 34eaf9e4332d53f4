// Drawing a furnished room of about half a million triangles into a 1280 x 720 pane, and
// reading the picture back.
#include "furnished_room.h"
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
    BuildFurnishedRoom();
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
