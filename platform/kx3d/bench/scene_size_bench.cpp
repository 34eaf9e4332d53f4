// What a model costs by its size: the memory the engine holds per triangle of a loaded and drawn
// model, and one frame of a large scene laid out two ways.
//
// BM_ResidentPerTriangle: the furnished room (argument: sphere divisions, 32 for the room of
// 477,660 triangles) saved once, then loaded and drawn into a 1280 x 720 pane in a process of its
// own; "bytes_per_triangle" is the resident memory the model added over the same session drawing
// an empty scene, divided by its triangles, and "load_and_draw_s" the time from the start of the
// load to the drawn picture (the engine's share of starting the program on the file). Arguments
// 32, 46 and 80 make about 0.48, 1 and 3 million triangles.
//
// BM_ResidentPerPart: the 20,000 boxes of 12 triangles, each a part of its own model, saved once,
// then loaded, drawn and picked in a process of its own; "bytes_per_part" is the resident memory
// the model added over an empty drawn pane, divided by the parts, and "load_", "draw_" and
// "pick_bytes_per_part" its shares: the loaded document, the first frame's meshes and the pick
// trees the first pick builds. "rested_bytes_per_part" is what the model holds once the window
// rests and hands the frame's scratch back (Kxi_ReturnDrawScratch, as the window does a moment
// after its last draw); the empty pane is measured after doing so too. "added_bytes_per_part" is
// what each box beyond the first 10,000 adds (the same measure of 10,000 boxes taken from that
// of 20,000): the cost of a part without the process's one-off cost of a first shaded model.
//
// BM_FrameOfParts / BM_FrameOfRoom: one frame of about N triangles (the argument, in thousands):
// as a square grid of parts, each a sphere of 3,968 triangles, or as the furnished room whose 120
// spheres are made finer until they hold as many.
#include "furnished_room.h"
#include "grid_models.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_files.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string PathFor(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

// Resident bytes of this process, from /proc.
int64_t Resident() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return (int64_t)resident * sysconf(_SC_PAGESIZE);
}

bool OpenPane() {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0)
        return false;
    Kxi_SetScreenSize(3, 1280, 720);
    return true;
}

void RoomView() {
    KxVec3 eye{-3800, -2800, 1600}, dir{0.7f, 0.6f, -0.2f};
    Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
}

struct Loading {
    int64_t growth = -1; // resident bytes, -1 when the load or the draw failed
    double seconds = 0;
};

// What `measure` returns, computed in a child process so that nothing an earlier run freed is
// counted, and sent back through a pipe; `failed` when the child could not send it.
template <class T, class F> T MeasureApart(F measure, T failed) {
    int fd[2];
    if (pipe(fd) != 0)
        return failed;
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        const T got = measure();
        ssize_t n = write(fd[1], &got, sizeof got);
        _exit(n == sizeof got ? 0 : 1);
    }
    close(fd[1]);
    T got = failed;
    if (child < 0 || read(fd[0], &got, sizeof got) != sizeof got)
        got = failed;
    close(fd[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return got;
}

// The resident growth from an empty drawn pane to the loaded and drawn model, and the time it
// took.
Loading MeasureLoading(const std::string& path) {
    return MeasureApart(
        [&] {
            Loading l;
            if (OpenPane()) {
                RoomView();
                Kxi_Draw(3);
                const int64_t empty = Resident();
                const auto start = std::chrono::steady_clock::now();
                if (Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr) == 0) {
                    RoomView();
                    if (Kxi_Draw(3) >= 0) {
                        l.seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                .count();
                        l.growth = Resident() - empty;
                    }
                }
            }
            return l;
        },
        Loading{});
}

// Saves what `build` makes from a process of its own, so that the memory of making it stays out
// of the processes that measure.
template <class F> bool SaveApart(F build, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        build();
        _exit(Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void BM_ResidentPerTriangle(benchmark::State& state) {
    const int v = (int)state.range(0), h = 2 * v;
    const std::string path = PathFor("scene_size_room_" + std::to_string(v) + ".k3d");
    if (!SaveApart([&] { BuildFurnishedRoom(v, h); }, path)) {
        state.SkipWithError("the room could not be saved");
        return;
    }
    const double triangles = (double)FurnishedRoomTriangles(v, h);
    Loading l;
    for (auto _ : state) {
        l = MeasureLoading(path);
        if (l.growth < 0) {
            state.SkipWithError("the room could not be loaded and drawn");
            break;
        }
    }
    std::remove(path.c_str());
    state.counters["triangles"] = triangles;
    state.counters["resident_MB"] = l.growth / 1e6;
    state.counters["bytes_per_triangle"] = l.growth / triangles;
    state.counters["load_and_draw_s"] = l.seconds;
}
BENCHMARK(BM_ResidentPerTriangle)
    ->Arg(32)
    ->Arg(46)
    ->Arg(80)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

struct PartCost {
    int64_t load = -1, draw = 0, pick = 0; // resident growth of each step, -1 when one failed
    int64_t rested = 0;                    // the whole growth once the scratch is handed back
};

// The growth after loading, after the first frame and after the first pick.
PartCost MeasurePartCost(const std::string& path) {
    return MeasureApart(
        [&] {
            PartCost c;
            if (!OpenPane())
                return c;
            RoomView();
            Kxi_Draw(3);
            Kxi_ReturnDrawScratch();
            const int64_t empty = Resident();
            if (Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr) != 0)
                return c;
            const int64_t loaded = Resident();
            RoomView();
            if (Kxi_Draw(3) < 0)
                return c;
            const int64_t drawn = Resident();
            int32_t part, model, shape, x, y, z;
            float dist;
            const KxVec3 from{0, 0, 5000}, down{0, 0, -1};
            if (Kxi_Select(0, &from, &down, 0, &part, &model, &shape, &x, &y, &z, &dist) == 0) {
                c.load = loaded - empty;
                c.draw = drawn - loaded;
                c.pick = Resident() - drawn;
                Kxi_ReturnDrawScratch();
                c.rested = Resident() - empty;
            }
            return c;
        },
        PartCost{});
}

void BM_ResidentPerPart(benchmark::State& state) {
    const std::string path = PathFor("scene_size_boxes.k3d");
    const std::string halfPath = PathFor("scene_size_half_boxes.k3d");
    constexpr int kHalf = kx3d_bench::kGridParts / 2;
    if (!SaveApart([] { kx3d_bench::BuildGridModel(0); }, path) ||
        !SaveApart([] { kx3d_bench::BuildGridModel(0, kHalf); }, halfPath)) {
        state.SkipWithError("the boxes could not be saved");
        return;
    }
    PartCost c, half;
    for (auto _ : state) {
        c = MeasurePartCost(path);
        half = MeasurePartCost(halfPath);
        if (c.load < 0 || half.load < 0) {
            state.SkipWithError("the boxes could not be loaded, drawn and picked");
            break;
        }
    }
    std::remove(path.c_str());
    std::remove(halfPath.c_str());
    const double parts = kx3d_bench::kGridParts;
    state.counters["added_bytes_per_part"] =
        double((c.load + c.draw + c.pick) - (half.load + half.draw + half.pick)) / (parts - kHalf);
    state.counters["parts"] = parts;
    state.counters["bytes_per_part"] = double(c.load + c.draw + c.pick) / parts;
    state.counters["load_bytes_per_part"] = double(c.load) / parts;
    state.counters["draw_bytes_per_part"] = double(c.draw) / parts;
    state.counters["pick_bytes_per_part"] = double(c.pick) / parts;
    state.counters["rested_bytes_per_part"] = double(c.rested) / parts;
}
BENCHMARK(BM_ResidentPerPart)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

constexpr int64_t kSphereTriangles = 2 * 32 * 64 - 2 * 64;

// A square grid of parts, each its own model with one sphere, seen whole from above a corner.
void BuildGridOfParts(int parts) {
    const int side = (int)std::ceil(std::sqrt((double)parts));
    for (int i = 0; i < parts; ++i) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        KxVec3 pos{(i % side) * 600.0f, (i / side) * 600.0f, 0}, rot{0, 0, 0}, size{400, 400, 400};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetSphereParameter(m, s, 32, 64, nullptr, nullptr, nullptr, nullptr, 0);
    }
    const float extent = side * 600.0f;
    KxVec3 eye{-0.35f * extent, -0.35f * extent, 0.6f * extent}, dir{1, 1, -1.1f};
    Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
}

// Also counts the page faults of a frame ("faults"): memory the frame takes afresh from the
// system, whose zeroed pages cost more than the drawing past some size.
void TimeFrames(benchmark::State& state, double triangles) {
    Kxi_Draw(3); // the first frame uploads the meshes
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    getrusage(RUSAGE_SELF, &after);
    state.counters["faults"] = benchmark::Counter(double(after.ru_minflt - before.ru_minflt),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = triangles;
    Kxi_TerminateDraw();
    Kxi_Terminate();
}

void BM_FrameOfParts(benchmark::State& state) {
    if (!OpenPane()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const int parts = (int)std::llround(state.range(0) * 1000.0 / kSphereTriangles);
    BuildGridOfParts(parts);
    state.counters["parts"] = parts;
    TimeFrames(state, (double)parts * kSphereTriangles);
}

void BM_FrameOfRoom(benchmark::State& state) {
    if (!OpenPane()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Spheres of v x 2v faces: about 4 v^2 triangles each.
    const double perSphere = (state.range(0) * 1000.0 - 60) / 120 - 12;
    const int v = std::max(2, (int)std::lround(0.5 + std::sqrt(perSphere / 4 + 0.25)));
    BuildFurnishedRoom(v, 2 * v);
    RoomView();
    state.counters["parts"] = 245;
    TimeFrames(state, (double)FurnishedRoomTriangles(v, 2 * v));
}

// Both layouts at the same sizes, thousands of triangles.
void FrameSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1500)->Arg(3000)->Arg(4500)->Arg(6000)->Unit(benchmark::kMillisecond)->MinTime(2);
}
BENCHMARK(BM_FrameOfParts)->Apply(FrameSizes)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameOfRoom)->Apply(FrameSizes)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
BENCHMARK_MAIN();
