// Hidden lines of n x n boxes on a floor in a parallel and a perspective view: the grid over the
// triangles keeps the cost near the number of edges times the triangles each one meets.
#include <kxwire2/kxwire2.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void AddBox(ZriObject o, double x0, double y0, double s, double h) {
    const double x1 = x0 + s, y1 = y0 + s;
    const double c[8][3] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0},
                            {x0, y0, h}, {x1, y0, h}, {x1, y1, h}, {x0, y1, h}};
    const int q[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<double> v;
    for (const auto& f : q)
        for (int i : f)
            v.insert(v.end(), {c[i][0], c[i][1], c[i][2]});
    const int32_t counts[6] = {4, 4, 4, 4, 4, 4};
    Zri_AddFaces(o, v.data(), counts, 6);
}

void Scene(benchmark::State& state, bool perspective) {
    const int n = static_cast<int>(state.range(0));
    int32_t count = 0;
    for (auto _ : state) {
        ZriObject o = Zri_CreateHLEObject();
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                AddBox(o, i * 1500.0, j * 1500.0, 1000, 500 + 100 * ((i * 7 + j * 3) % 10));
        const double eye[3] = {-3000, -4000, 3000};
        const double d[3] = {-0.6, 0.7, -0.35}; // x negated as callers hand it over
        const double up[3] = {0, 0, 1};
        Zri_SetView(o, eye, d, up, perspective ? 1.0 : 0.0);
        Zri_SetViewPort(o, 10000, 10000, 100, 0);
        ZriLine* lines = nullptr;
        Zri_ComputeLines(o, 0, &lines, &count);
        Zri_ReleaseLines(o, lines);
        Zri_ReleaseHLEObject(o);
    }
    state.counters["boxes"] = n * n;
    state.counters["segments"] = count;
}

void BM_Parallel(benchmark::State& s) { Scene(s, false); }
void BM_Perspective(benchmark::State& s) { Scene(s, true); }
BENCHMARK(BM_Parallel)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Perspective)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
