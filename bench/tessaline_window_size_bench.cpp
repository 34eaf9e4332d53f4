// The real program's window by the size of its model: started on an X server of the benchmark's
// own on the furnished room of
// the engine's benchmarks, its spheres made finer (argument: sphere divisions; 32, 46 and 80 make
// 477,660, 995,100 and 3,035,100 triangles), timed from the start of the process until its main
// window has first shown the model (the program's first-paint mark), and measured then:
// "resident_MB" the window's resident memory, "peak_MB" the most it held until then, "settled_MB"
// what it holds a second later, once the window rests (the heap its draws freed given back),
// "bytes_per_triangle" what it holds over the window on the sample room (argument 0, run first),
// divided by the triangles. The program is ended after each start, untimed; starts after the
// first find the file in the page cache. The second argument 1 starts the program named by
// TL_STARTUP_COMPARE instead (another build beside its own libraries), so that two builds are
// measured in one run, their rounds interleaved with --benchmark_enable_random_interleaving.
#include "../platform/kx3d/bench/furnished_room.h"
#include "program_start.h"

#include <kx3d/kx3d.h>
#include <kx3d/kx3d_files.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

double g_sampleResident = 0; // bytes of the window on the sample room

// A line of a process's status ("VmRSS:", "VmHWM:"), in bytes; 0 when it cannot be read.
double StatusBytes(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const size_t n = std::strlen(key);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, n, key) == 0)
            return std::atof(line.c_str() + n) * 1024;
    return 0;
}

// The room file of these divisions, saved once per run.
const std::string& RoomFile(int divisions) {
    static std::map<int, std::string> files;
    std::string& path = files[divisions];
    if (path.empty()) {
        const std::string p = tltest::SandboxDir() + "/room_" + std::to_string(divisions) + ".k3d";
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        BuildFurnishedRoom(divisions, 2 * divisions);
        if (Kxi_SaveFile(0, p.c_str(), "bench", 0, 0) == 0)
            path = p;
        Kxi_Terminate();
    }
    return path;
}

void BM_WindowOnRoom(benchmark::State& state) {
    const int divisions = (int)state.range(0);
    const std::string model = divisions ? RoomFile(divisions) : std::string(TL_SAMPLE_MODEL);
    if (model.empty()) {
        state.SkipWithError("the room could not be saved");
        return;
    }
    const char* other = std::getenv("TL_STARTUP_COMPARE");
    if (state.range(1) == 1 && !(other && *other)) {
        state.SkipWithError("TL_STARTUP_COMPARE names no program");
        return;
    }
    const std::string mark = tltest::SandboxDir() + "/window_painted";
    bench::PrepareProgramEnvironment(mark);
    const std::vector<std::string> args = {state.range(1) == 1 ? other : TL_TESSALINE, "/direct",
                                           model};
    double resident = 0, peak = 0, settled = 0, cpu = 0;
    for (auto _ : state) {
        const bench::StartResult r = bench::StartUntilMark(args, mark, [&](pid_t child) {
            resident = StatusBytes(child, "VmRSS:");
            peak = StatusBytes(child, "VmHWM:");
            // Untimed: the clock stopped at the mark.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            settled = StatusBytes(child, "VmRSS:");
        });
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
    unsetenv("TL_FIRST_PAINT_FILE");
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["settled_MB"] = settled / 1e6;
    if (!divisions) {
        if (state.range(1) == 0)
            g_sampleResident = resident;
        return;
    }
    const double triangles = (double)FurnishedRoomTriangles(divisions, 2 * divisions);
    state.counters["triangles"] = triangles;
    if (g_sampleResident > 0)
        state.counters["bytes_per_triangle"] = (resident - g_sampleResident) / triangles;
}
BENCHMARK(BM_WindowOnRoom)
    ->ArgsProduct({{0, 32, 46, 80}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    if (!bench::WriteSuiteValuesIntoSandbox())
        std::fprintf(stderr, "window size bench: the suite's values could not be written\n");
    benchmark::Initialize(&argc, argv);
    {
        bench::OwnDisplay display;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    tltest::TearDownSandbox();
    return 0;
}
