// Drawing a furnished room of about half a million triangles into a 1280 x 720 pane, and
// reading the picture back.
#include "bare_gl.h"
#include "furnished_room.h"
#include "grid_models.h"
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

bool BuildRoom(int width = 1280, int height = 720) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0)
        return false;
    Kxi_SetScreenSize(3, width, height);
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
BENCHMARK(BM_DrawFurnishedRoom)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A click's draw: another part selected, the scene as it was. The pane draws the selection's box
// and handles over the scene it keeps; "frame ms" is a whole frame of the same pane, the scene
// changed, for the ratio.
void BM_SelectionChangedOverFurnishedRoom(benchmark::State& state) {
    if (!BuildRoom()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const int32_t count = Kxi_GetChildPartsNum(0);
    const int32_t parts[2] = {Kxi_GetChildPartsIndex(0, 0), Kxi_GetChildPartsIndex(0, count / 2)};
    Kxi_Draw(3);
    int i = 0;
    for (auto _ : state) {
        Kxi_SelectParts(parts[i++ & 1]);
        benchmark::DoNotOptimize(Kxi_Draw(3));
    }
    // Whole frames: the camera moved a little each time, the kept scene old.
    auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 5;
    for (int f = 0; f < kFrames; ++f) {
        KxVec3 eye{-3800.0f + f, -2800, 1600}, dir{0.7f, 0.6f, -0.2f};
        Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
        Kxi_Draw(3);
    }
    state.counters["frame ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        kFrames;
    Kxi_SelectParts(-1);
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_SelectionChangedOverFurnishedRoom)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

namespace {

// The baseline: the bare program of bare_gl.h, in the same process, drawing what the pane draws of
// the same room (the same shaders, state, uniforms, draw calls and read-back) with nothing of the
// engine around it. It counts the GL work of a frame and the read-back into the pane's picture:
// from the clear to the flipped BGRA picture in memory. Argument 0 the room, 3 the dragging mode's
// boxes, as BM_DrawFurnishedRoom numbers them. Before timing, the engine draws the same pane once
// and the two pictures are compared: "same" is the share of identical pixels, "largest" the
// largest channel difference among the others (rounding of the vertices, which the engine moves
// by the shapes' offsets on the GPU and the engine's interface hands out already moved). The time
// is the bare frame's; each is followed by the pane's own frame of the same view, and "pane /
// bare" is the ratio of their medians (the CPU time counts both). The second argument is the
// pane's width, at 16:9: 1280, or 384 for a pane of the size tessaline_drag_bench's window gives
// its perspective, where the frame's fixed costs weigh more.
void BM_BareGlFurnishedRoom(benchmark::State& state) {
    const bool boxes = state.range(0) == 3;
    const int w = int(state.range(1)), h = w * 9 / 16;
    if (!BuildRoom(w, h)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    if (boxes) {
        Kxi_SetDragMode(1);
        Kxi_SetLevelOfDetail(2);
    }
    Kxi_Draw(3);
    const uint8_t* engine = nullptr;
    Kxi_GetDrawImage(3, nullptr, nullptr, nullptr, &engine);
    const std::vector<uint8_t> enginePicture(engine, engine + size_t(w) * h * 4);
    BareGl gl;
    if (!gl.Open(w, h)) {
        state.SkipWithError("no OpenGL context for the bare program");
        Kxi_TerminateDraw();
        Kxi_Terminate();
        return;
    }
    gl.TakeScene();
    const BareGl::View view{{-3800, -2800, 1600}, {0.7, 0.6, -0.2}, 80};
    gl.Draw(view, boxes);
    const PictureAgreement agree = Compare(gl.pixels.data(), enginePicture.data(), size_t(w) * h);
    // The pane's frame in turn with the bare one, so that both are taken under the same load.
    std::vector<double> bare, pane;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        gl.Draw(view, boxes);
        const auto t1 = Clock::now();
        Kxi_Draw(3);
        const auto t2 = Clock::now();
        bare.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        pane.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(bare.back() / 1000);
    }
    std::sort(bare.begin(), bare.end());
    std::sort(pane.begin(), pane.end());
    if (!bare.empty()) {
        // Medians; "pane / bare" holds the engine to the floor.
        state.counters["bare ms"] = bare[bare.size() / 2];
        state.counters["pane ms"] = pane[pane.size() / 2];
        state.counters["pane / bare"] = pane[pane.size() / 2] / bare[bare.size() / 2];
    }
    state.counters["draws"] = double(gl.drawn);
    state.counters["same"] = agree.same;
    state.counters["largest"] = agree.largest;
    if (agree.same < 0.999)
        state.SkipWithError("the bare program's picture is not the pane's");
    gl.Close();
    Kxi_SetDragMode(0);
    Kxi_SetLevelOfDetail(0);
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_BareGlFurnishedRoom)
    ->Args({0, 1280})
    ->Args({3, 1280})
    ->Args({3, 384})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseManualTime();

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
BENCHMARK(BM_ReadBackEmptyPane)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// An elevation of the 20,000 boxes zoomed in as a few wheel notches do (the argument: 0 and 1 the
// two elevations, 2 the plan), 800 x 600: each elevation looks along rows or columns of parts,
// one behind the other, where the plan sees each part apart. After each frame (outside the time)
// the plan is drawn as well; "times the plan" is the pane's median frame over the plan's.
void BM_ZoomedPaneOfBoxParts(benchmark::State& state) {
    const int pane = (int)state.range(0);
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    for (int p = 0; p < 3; ++p) {
        if (Kxi_InitDrawEx(0, p, 0, 0, 1) != 0) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        Kxi_SetScreenSize(p, 800, 600);
    }
    kx3d_bench::BuildGridModel(0);
    Kxi_ViewWholeOrthogonal(0);
    float whole = 1;
    Kxi_GetUnitFactor(&whole);
    Kxi_SetUnitFactor(whole / 17);
    Kxi_Draw(pane); // the first frame uploads the meshes
    Kxi_Draw(2);
    std::vector<double> own, plan;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Kxi_Draw(pane));
        own.push_back(ms(start));
        state.PauseTiming();
        const auto planStart = Clock::now();
        Kxi_Draw(2);
        plan.push_back(ms(planStart));
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["plan ms"] = median(plan);
    state.counters["times the plan"] = median(plan) > 0 ? median(own) / median(plan) : 0;
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_ZoomedPaneOfBoxParts)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
BENCHMARK_MAIN();
