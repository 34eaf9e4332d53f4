// The sunlight check's day series on the sample room: 1,440 samples from 0:00, one a minute,
// each a ray from a floor point toward the sun through the room's parts.
#include "lighting/SunPosition.h"
#include "lighting/SunlightSeries.h"

#include <kx3d/kx3d.h>
#include <samples/SampleRoom.h>

#include <benchmark/benchmark.h>

#include <vector>

using namespace tessaline;

namespace {

void BM_SunlightDaySeriesSampleRoom(benchmark::State& state) {
    Kxi_Initialize();
    samples::BuildSampleRoom(0);
    const Prefecture& tokyo = PrefectureAt(kTokyoIndex);
    // Under the table's edge: the morning sun reaches it, the walls and the table shade it later.
    const QW_UTIL::Vector3D point{700, 300, 9}, normal{0, 0, 1};
    std::vector<float> series;
    int32_t n = 0;
    for (auto _ : state) {
        n = QW_MAIN::ComputeSunlightAtPoint(series, tokyo.latitude, tokyo.longitude, 6, point,
                                            normal, 0, 0, 86399, 60);
        benchmark::DoNotOptimize(series.data());
    }
    state.counters["samples"] = n;
    state.SetItemsProcessed(state.iterations() * n);
    Kxi_Terminate();
}
BENCHMARK(BM_SunlightDaySeriesSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
