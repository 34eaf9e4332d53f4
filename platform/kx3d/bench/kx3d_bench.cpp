// What an undo level costs on a large model, and how fast shapes re-form.
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

// Starts the session itself and leaves it open, so each caller ends with Kxi_Terminate; every part
// gets its own model holding one box.
static void BuildScene(int parts) {
    Kxi_Initialize();
    for (int i = 0; i < parts; ++i) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        Kxi_CreateShape(m, KX_SHAPE_BOX);
    }
}

// One recorded edit of one part in a model of n parts, with 32 levels kept.
static void BM_RecordedEdit(benchmark::State& state) {
    BuildScene((int)state.range(0));
    Kxi_InitializeUndo(32);
    KxVec3 pos{0, 0, 0};
    for (auto _ : state) {
        // Begin and end sit inside the timed loop, so the cost of recording the level is measured
        // along with the move.
        Kxi_BeginRecord(3, "move");
        pos.x += 1;
        Kxi_SetPartsOffset(1, &pos, nullptr, nullptr);
        Kxi_EndRecord();
    }
    Kxi_Terminate();
}
BENCHMARK(BM_RecordedEdit)->Arg(100)->Arg(5000);

static void BM_UndoRedo(benchmark::State& state) {
    BuildScene((int)state.range(0));
    Kxi_InitializeUndo(32);
    KxVec3 pos{0, 0, 0};
    // Fills the 32 levels with one move each, on parts 1 to 32, so the scene needs at least that
    // many parts.
    for (int i = 0; i < 32; ++i) {
        Kxi_BeginRecord(3, "move");
        pos.x += 1;
        Kxi_SetPartsOffset(1 + i, &pos, nullptr, nullptr);
        Kxi_EndRecord();
    }
    // Each redo restores what the undo took back, so every iteration starts from the same full
    // history.
    for (auto _ : state) {
        Kxi_Undo(1);
        Kxi_Redo(1);
    }
    Kxi_Terminate();
}
BENCHMARK(BM_UndoRedo)->Arg(100)->Arg(5000);

static void BM_SphereReform(benchmark::State& state) {
    Kxi_Initialize();
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
    float a = 90, b = -90, c = 0, d = 360;
    // The sphere has n x 2n faces: 16 gives 16 x 32 = 512, 50 gives 50 x 100 = 5,000.
    int32_t n = (int32_t)state.range(0);
    for (auto _ : state)
        Kxi_SetSphereParameter(m, s, n, 2 * n, &a, &b, &c, &d, 1);
    Kxi_Terminate();
}
BENCHMARK(BM_SphereReform)->Arg(16)->Arg(50);

BENCHMARK_MAIN();
