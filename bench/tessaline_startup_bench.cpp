// Start-up to a drawn window: the real program started on a model, as `./run.sh --sample` starts
// it (the suite's values written into a registry of the benchmark's own), on an X server of the
// benchmark's own, timed from the start of the process to the moment its main window has first
// shown every visible pane with the engine's picture of the model (the program's first-paint mark,
// TL_FIRST_PAINT_FILE). The time is the wall clock a user waits; "cpu_ms" is what the program spent
// over all its threads (the graphics driver's among them) until then. Argument 0 the sample room
// of the program folder; 1 the furnished room of the engine's benchmarks (about 477,000 triangles
// in 245 shapes), saved once as a model file; 2 the engine's 20,000 boxes, each a part of its own
// model, saved the same way; 3 and 4 the furnished room with finer spheres, about 1 and 3 million
// triangles. The program is ended after each start, untimed;
// every start after the first finds its settings and the file in the page cache.
// The second argument 1 starts the program named by TL_STARTUP_COMPARE instead (another build of
// it, beside its own libraries), so that two builds are measured in one run, their rounds
// interleaved with --benchmark_enable_random_interleaving.
// TL_STARTUP_BETWEEN names other programs (apart by ';', their words by spaces) that run before
// each start, untimed, each until it ends or for 1.5 s: the start then finds the caches and the
// page cache as a user's other programs left them, not warm from the last start of its own.
// bench/first_paint_outside.py times the same starts by grabbing the screen from outside.
#include "../platform/kx3d/bench/furnished_room.h"
#include "../platform/kx3d/bench/grid_models.h"
#include "program_start.h"

#include <kx3d/kx3d.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string g_furnished; // the furnished room's model file
std::string g_boxes;     // the 20,000 boxes' model file
std::string g_room1m, g_room3m; // the room of about 1 and 3 million triangles

void BM_StartToDrawnWindow(benchmark::State& state) {
    const std::string model = state.range(0) == 0   ? TL_SAMPLE_MODEL
                              : state.range(0) == 1 ? g_furnished
                              : state.range(0) == 2 ? g_boxes
                              : state.range(0) == 3 ? g_room1m
                                                    : g_room3m;
    const char* other = std::getenv("TL_STARTUP_COMPARE");
    if (state.range(1) == 1 && !(other && *other)) {
        state.SkipWithError("TL_STARTUP_COMPARE names no program");
        return;
    }
    if (model.empty()) {
        state.SkipWithError("the model could not be saved");
        return;
    }
    const std::string dir = tltest::SandboxDir() + "/marks";
    mkdir(dir.c_str(), 0700);
    const std::string mark = dir + "/painted";
    bench::PrepareProgramEnvironment(mark);
    const std::vector<std::string> args = {state.range(1) == 1 ? other : TL_TESSALINE, "/direct",
                                           model};
    const char* between = std::getenv("TL_STARTUP_BETWEEN");
    const auto others = bench::ProgramList(between ? between : "");
    double cpu = 0;
    for (auto _ : state) {
        bench::RunBetween(others, 1.5);
        const bench::StartResult r = bench::StartUntilMark(args, mark);
        if (!r.started) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        cpu += r.cpuSeconds;
        if (!r.painted) {
            state.SkipWithError("the program ended or hung before its window was drawn");
            break;
        }
    }
    if (state.iterations())
        state.counters["cpu_ms"] = cpu * 1000 / (double)state.iterations();
    state.counters["others between"] = (double)others.size();
    unsetenv("TL_FIRST_PAINT_FILE");
}
BENCHMARK(BM_StartToDrawnWindow)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The model `build` builds, saved once as `name` in the sandbox; empty when that failed.
template <class Build> std::string SaveModel(const char* name, Build build) {
    const std::string path = tltest::SandboxDir() + "/" + name;
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    build();
    const bool ok = Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) == 0;
    Kxi_Terminate();
    return ok ? path : std::string();
}

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    if (!bench::WriteSuiteValuesIntoSandbox())
        std::fprintf(stderr, "startup bench: the suite's values could not be written\n");
    g_furnished = SaveModel("furnished_room.k3d", [] { BuildFurnishedRoom(); });
    g_boxes = SaveModel("boxes.k3d", [] { kx3d_bench::BuildGridModel(0); });
    g_room1m = SaveModel("room_1m.k3d", [] { BuildFurnishedRoom(46, 92); });
    g_room3m = SaveModel("room_3m.k3d", [] { BuildFurnishedRoom(80, 160); });
    benchmark::Initialize(&argc, argv);
    {
        bench::OwnDisplay display;
        if (!display.Shown())
            std::fprintf(stderr, "startup bench: no Xvfb here, the program draws offscreen\n");
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    tltest::TearDownSandbox();
    return 0;
}
