// Picks and walk steps on a furnished scene of about 100,000 triangles.
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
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

// The two rays of pick i: down onto the grid and across a row, as the view panes and the walker
// pick.
void PickPair(int i, KxVec3 rays[4]) {
    rays[0] = {float(i % 37) * 950, float(i % 17) * 1000, 5000};
    rays[1] = {0, 0, -1};
    rays[2] = {-2000, float(i % 13) * 1500, 400};
    rays[3] = {1, 0.02f, 0};
}

// The scene's triangles in the world, as the engine hands them out (its parts stand at the
// origin, so a part's frame is the world), in floats: a corner and the edges to the other two.
struct Triangle {
    float a[3], e1[3], e2[3];
};
std::vector<Triangle> WorldTriangles() {
    std::vector<Triangle> out;
    for (int32_t part = Kxi_GetTopPartsIndex(); part >= 0; part = Kxi_GetNextPartsIndex()) {
        int32_t model = Kxi_GetPartsModelIndex(part);
        for (int32_t shape = 0; model >= 0 && shape < Kxi_GetShapeNum(model); ++shape)
            for (int32_t list = 0; list < Kxi_GetPrimitiveListNum(model, shape); ++list) {
                int32_t type = 0;
                uint16_t nv = 0, nn = 0, nu = 0, nc = 0, length = 0, count = 0;
                Kxi_GetPrimitiveType(model, shape, list, &type);
                Kxi_GetPrimitiveArrange(model, shape, list, &nv, &nn, &nu, &nc);
                std::vector<float> v(3u * nv + 3), n(3u * nn + 3), uv(2u * nu + 2), col(4u * nc + 4);
                Kxi_GetPrimitiveDetail(model, shape, list, v.data(), n.data(), uv.data(), col.data(),
                                       nullptr, nullptr, nullptr);
                Kxi_GetPrimtivePolygonArrange(model, shape, list, &length);
                std::vector<uint16_t> polys(length + 1u);
                Kxi_GetPrimtivePolygon(model, shape, list, &count, polys.data());
                auto corner = [&](size_t k, float* p) {
                    for (int j = 0; j < 3; ++j)
                        p[j] = k < nv ? v[3 * k + j] : 0;
                };
                size_t at = 0, next = 0;
                for (size_t p = 0; p < count && at < length; ++p) {
                    size_t corners = polys[at++];
                    std::vector<size_t> idx;
                    for (size_t k = 0; k < corners; ++k)
                        idx.push_back(type == 1 ? polys[at++] : next++);
                    for (size_t k = 1; k + 1 < idx.size(); ++k) {
                        Triangle t;
                        float b[3], c[3];
                        corner(idx[0], t.a);
                        corner(idx[k], b);
                        corner(idx[k + 1], c);
                        for (int j = 0; j < 3; ++j) {
                            t.e1[j] = b[j] - t.a[j];
                            t.e2[j] = c[j] - t.a[j];
                        }
                        out.push_back(t);
                    }
                }
            }
    }
    return out;
}

// Rays through a corner or along an edge count as the engine counts them, a little outside.
constexpr float kEdge = 1e-5f;

// The nearest hit of a ray by testing every triangle in floats: what a pick costs with no tree.
// The distance, or 0 when the ray meets nothing.
float BruteForcePick(const std::vector<Triangle>& tris, const KxVec3& o, const KxVec3& dir) {
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    const float d[3] = {dir.x / len, dir.y / len, dir.z / len}, org[3] = {o.x, o.y, o.z};
    float nearest = HUGE_VALF;
    for (const Triangle& t : tris) {
        const float *e1 = t.e1, *e2 = t.e2;
        const float s[3] = {org[0] - t.a[0], org[1] - t.a[1], org[2] - t.a[2]};
        const float p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                            d[0] * e2[1] - d[1] * e2[0]};
        const float det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
        if (std::abs(det) < 1e-12f)
            continue;
        const float inv = 1 / det;
        const float u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
        if (u < -kEdge || u > 1 + kEdge)
            continue;
        const float q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                            s[0] * e1[1] - s[1] * e1[0]};
        const float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
        if (v < -kEdge || u + v > 1 + kEdge)
            continue;
        const float dist = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
        if (dist > 1e-4f && dist < nearest)
            nearest = dist;
    }
    return nearest == HUGE_VALF ? 0 : nearest;
}

// The baseline of PickRays: the same rays through every triangle, single-threaded, keeping the
// nearest hit. Picks are judged by how many times faster than this they are.
void BruteForceRays(benchmark::State& state) {
    int64_t tris = BuildScene();
    std::vector<Triangle> world = WorldTriangles();
    int32_t part, model, shape, x, y, z;
    float dist;
    // The same triangles as the engine's: every ray of the run meets the same nearest hit.
    for (int i = 0; i < 64; ++i) {
        KxVec3 r[4];
        PickPair(i, r);
        for (int k = 0; k < 4; k += 2) {
            dist = 0;
            Kxi_Select(0, &r[k], &r[k + 1], 0, &part, &model, &shape, &x, &y, &z, &dist);
            if (std::abs(BruteForcePick(world, r[k], r[k + 1]) - dist) > 1e-3f * (1 + dist))
                state.SkipWithError("the brute-force loop and the engine see different hits");
        }
    }
    int i = 0;
    for (auto _ : state) {
        KxVec3 r[4];
        PickPair(i++, r);
        benchmark::DoNotOptimize(BruteForcePick(world, r[0], r[1]));
        benchmark::DoNotOptimize(BruteForcePick(world, r[2], r[3]));
    }
    state.counters["triangles"] = double(world.size());
    state.counters["engine triangles"] = double(tris);
    state.counters["picks/s"] = benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate);
    Kxi_Terminate();
}
BENCHMARK(BruteForceRays)->Unit(benchmark::kMicrosecond);

void PickRays(benchmark::State& state) {
    int64_t tris = BuildScene();
    int32_t part, model, shape, x, y, z;
    float dist;
    int i = 0;
    for (auto _ : state) {
        KxVec3 r[4];
        PickPair(i++, r);
        benchmark::DoNotOptimize(
            Kxi_Select(0, &r[0], &r[1], 0, &part, &model, &shape, &x, &y, &z, &dist));
        benchmark::DoNotOptimize(
            Kxi_Select(0, &r[2], &r[3], 0, &part, &model, &shape, &x, &y, &z, &dist));
    }
    state.counters["triangles"] = double(tris);
    state.counters["picks/s"] = benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate);
    Kxi_Terminate();
}
BENCHMARK(PickRays)->Unit(benchmark::kMicrosecond);

// The engine's picks and the brute-force loop on the same rays, in turns within one run, so that
// a load that moves between two runs moves both sides alike (BruteForceRays and PickRays run
// apart, seconds from each other). Each turn gives both sides about the same time: the engine
// 4,096 ray pairs in its loop, the brute force every 128th of them in its own. The first picks of
// a turn find the trees pushed out of the caches by the brute force's triangles (about a
// millisecond to bring them back, which a turn of a few dozen picks would count many times over);
// after that each side runs as its loop does alone. The trees are built before the clock starts
// (PickRays counts that first build among its picks). "times faster" is the brute force's time a
// ray over the picks', both by the wall clock of the one thread that does the work; the rays both
// sides take have the same nearest hit.
void PicksAgainstBruteForce(benchmark::State& state) {
    constexpr int kPairs = 4096, kEvery = 128;
    const int64_t tris = BuildScene();
    const std::vector<Triangle> world = WorldTriangles();
    int32_t part, model, shape, x, y, z;
    float dist = 0;
    KxVec3 warm[4];
    PickPair(0, warm);
    Kxi_Select(0, &warm[0], &warm[1], 0, &part, &model, &shape, &x, &y, &z, &dist);
    using Clock = std::chrono::steady_clock;
    Clock::duration brute{}, picks{};
    int first = 0, differ = 0;
    std::vector<float> near(2 * kPairs / kEvery), hit(2 * kPairs);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kPairs / kEvery; ++k) {
            KxVec3 r[4];
            PickPair(first + k * kEvery, r);
            near[2 * k] = BruteForcePick(world, r[0], r[1]);
            near[2 * k + 1] = BruteForcePick(world, r[2], r[3]);
        }
        const auto t1 = Clock::now();
        for (int k = 0; k < kPairs; ++k) {
            KxVec3 r[4];
            PickPair(first + k, r);
            for (int j = 0; j < 2; ++j) {
                dist = 0;
                Kxi_Select(0, &r[2 * j], &r[2 * j + 1], 0, &part, &model, &shape, &x, &y, &z,
                           &dist);
                hit[2 * k + j] = dist;
            }
        }
        const auto t2 = Clock::now();
        brute += t1 - t0;
        picks += t2 - t1;
        for (int k = 0; k < kPairs / kEvery; ++k)
            for (int j = 0; j < 2; ++j)
                differ += std::abs(near[2 * k + j] - hit[2 * k * kEvery + j]) >
                          1e-3f * (1 + hit[2 * k * kEvery + j]);
        first += kPairs;
    }
    if (differ)
        state.SkipWithError("the brute-force loop and the engine see different hits");
    const double n = 2.0 * double(state.iterations());
    const double bruteUs = std::chrono::duration<double, std::micro>(brute).count() /
                           (n * (kPairs / kEvery)),
                 pickUs = std::chrono::duration<double, std::micro>(picks).count() / (n * kPairs);
    state.counters["triangles"] = double(tris);
    state.counters["brute us"] = bruteUs;
    state.counters["pick us"] = pickUs;
    state.counters["times faster"] = pickUs > 0 ? bruteUs / pickUs : 0;
    Kxi_Terminate();
}
BENCHMARK(PicksAgainstBruteForce)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The trees alone: the first pick after the scene is made builds every shape's triangle tree and
// the tree over the shapes; the picks above run on trees already built. Counts the build and one
// pick (a few microseconds, see PickRays), not the making of the scene.
void BuildPickTrees(benchmark::State& state) {
    int64_t tris = BuildScene();
    int32_t part, model, shape, x, y, z;
    float dist;
    for (auto _ : state) {
        state.PauseTiming();
        Kxi_Terminate();
        tris = BuildScene();
        KxVec3 r[4];
        PickPair(0, r);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            Kxi_Select(0, &r[0], &r[1], 0, &part, &model, &shape, &x, &y, &z, &dist));
    }
    state.counters["triangles"] = double(tris);
    Kxi_Terminate();
}
BENCHMARK(BuildPickTrees)->Unit(benchmark::kMillisecond);

// A model of n parts, each a box of its own model, on a square grid of 1 m cells.
void BuildBoxParts(int n) {
    Kxi_Initialize();
    const int side = (int)std::ceil(std::sqrt(double(n)));
    for (int i = 0; i < n; ++i) {
        int32_t m = Kxi_CreateModel();
        int32_t p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
        KxVec3 pos{1000.0f * float(i % side), 1000.0f * float(i / side), 0}, rot{0, 0, 0},
            size{600, 600, 600};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    }
}

// Picks every `pause` until the picking trees are in use, and the milliseconds that took: those
// of a large model are made on helper threads after its first pick, and the picks until then
// test every triangle, many times slower. They are in use once a pick takes a twentieth of the
// model's first pick (firstUs, or the first one made here).
double AwaitPickTrees(const KxVec3& from, const KxVec3& dir,
                      std::chrono::milliseconds pause = std::chrono::milliseconds(1),
                      double firstUs = -1) {
    int32_t part, model, shape, x, y, z;
    float dist;
    auto pickUs = [&] {
        const auto start = std::chrono::steady_clock::now();
        Kxi_Select(0, &from, &dir, 0, &part, &model, &shape, &x, &y, &z, &dist);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const auto start = std::chrono::steady_clock::now();
    const double first = firstUs >= 0 ? firstUs : pickUs();
    for (int i = 0; i < 5000 && pickUs() > first / 20; ++i)
        std::this_thread::sleep_for(pause);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Picks on n box parts, once their trees are built: straight down onto a box or between two of
// them, and across a row, as the view panes and the walker pick.
void PicksOfBoxParts(benchmark::State& state) {
    const int n = (int)state.range(0);
    BuildBoxParts(n);
    const int side = (int)std::ceil(std::sqrt(double(n)));
    int32_t part, model, shape, x, y, z;
    float dist;
    const KxVec3 down{0, 0, -1}, across{1, 0.02f, 0};
    AwaitPickTrees({0, 0, 5000}, down);
    int i = 0;
    for (auto _ : state) {
        const KxVec3 from{float(i % side) * 1000 + float(i % 7) * 90, float(i / side % side) * 1000,
                          5000},
            along{-2000, float(i % side) * 1000, 300};
        ++i;
        benchmark::DoNotOptimize(
            Kxi_Select(0, &from, &down, 0, &part, &model, &shape, &x, &y, &z, &dist));
        benchmark::DoNotOptimize(
            Kxi_Select(0, &along, &across, 0, &part, &model, &shape, &x, &y, &z, &dist));
    }
    state.counters["parts"] = n;
    state.counters["picks/s"] =
        benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    Kxi_Terminate();
}
BENCHMARK(PicksOfBoxParts)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

// n spheres of 128 x 256 faces (65,024 triangles each) in a row.
int64_t BuildFineSpheres(int n) {
    Kxi_Initialize();
    int64_t total = 0;
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < n; ++i) {
        int32_t m = Kxi_CreateModel();
        int32_t p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        Kxi_SetSphereParameter(m, s, 128, 256, &a, &b, &c, &d, 1);
        KxVec3 pos{1000.0f * float(i), 0, 0}, rot{0, 0, 0}, size{800, 800, 800};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        total += Triangles(m, s);
    }
    return total;
}

// The first pick after the whole model changed, as after it was opened: every shape's triangle
// tree and the tree over the shapes are built, or, on a model too large to wait for its
// triangle trees, those are made on helper threads and the pick tests the triangles of the
// shapes instead. The model is made afresh for each pick, outside the time; outside it too, the
// picks every 20 ms after it until the trees are in use ("trees_in_use_ms": from the start of
// the first pick until a pick runs on the trees; the first pick's own time where it makes them).
// The microseconds the first picks took, all told.
template <class Build> double FirstPick(benchmark::State& state, Build build, KxVec3 from) {
    int32_t part, model, shape, x, y, z;
    float dist;
    const KxVec3 down{0, 0, -1};
    double us = 0, treesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        build();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (Kxi_Select(0, &from, &down, 0, &part, &model, &shape, &x, &y, &z, &dist) != 0)
            state.SkipWithError("the pick met nothing");
        const double pickUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        us += pickUs;
        state.PauseTiming();
        const double awaitMs = AwaitPickTrees(from, down, std::chrono::milliseconds(20), pickUs);
        treesMs += pickUs / 1000 + awaitMs;
        Kxi_Terminate();
        state.ResumeTiming();
    }
    state.counters["trees_in_use_ms"] =
        benchmark::Counter(treesMs, benchmark::Counter::kAvgIterations);
    return us;
}

// Box parts by the thousand, the first pick's time per part shown: linear in the parts, it stays
// the same across the arguments.
void FirstPickOfBoxParts(benchmark::State& state) {
    const int n = (int)state.range(0);
    const double us = FirstPick(
        state, [n] { BuildBoxParts(n); }, KxVec3{0, 0, 5000});
    state.counters["parts"] = n;
    state.counters["us/part"] = benchmark::Counter(us / n, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FirstPickOfBoxParts)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A model of fine shapes, the argument many: 46 of them make about three million triangles, 92
// about six million. Linear in the triangles, the six million's time is twice the three's.
void FirstPickOfFineSpheres(benchmark::State& state) {
    int64_t tris = 0;
    const int n = (int)state.range(0);
    FirstPick(
        state, [&tris, n] { tris = BuildFineSpheres(n); }, KxVec3{0, 0, 5000});
    state.counters["triangles"] = double(tris);
}
BENCHMARK(FirstPickOfFineSpheres)->Arg(46)->Arg(92)->Unit(benchmark::kMillisecond)->UseRealTime();

// A pick after every move of a part, as dragging does: the shapes' tree is made again each time,
// the triangles' trees are kept.
void PickWhileDragging(benchmark::State& state) {
    BuildScene();
    int32_t part, model, shape, x, y, z;
    float dist;
    int32_t dragged = Kxi_GetChildPartsIndex(0, 5);
    int i = 0;
    for (auto _ : state) {
        KxVec3 pos{float(i % 100) * 10, 0, 0}, rot{0, 0, 0}, size{1, 1, 1}, r[4];
        Kxi_SetPartsOffset(dragged, &pos, &rot, &size);
        PickPair(i++, r);
        benchmark::DoNotOptimize(
            Kxi_Select(0, &r[0], &r[1], 0, &part, &model, &shape, &x, &y, &z, &dist));
    }
    state.counters["picks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    Kxi_Terminate();
}
BENCHMARK(PickWhileDragging)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(WalkSteps)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
