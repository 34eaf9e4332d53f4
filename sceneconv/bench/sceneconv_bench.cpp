// The conversion of the sample room: open the model, write the whole scene file.
#include "library_state.h"
#include "mi_converter.h"
#include "tlos/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/stat.h>

using namespace sceneconv;

// Each pass covers open, write and close, so the time includes reading the model.
static void BM_ConvertSampleRoom(benchmark::State& state) {
    ConversionSwitches switches;
    MiSceneConverter converter(switches);
    const std::string model = platform::ProgramDir() + "/samples/sample_room.k3d";
    const std::string out = platform::TempDir() + "/sceneconv_bench.mi";
    long long bytes = 0;
    for (auto _ : state) {
        converter.OpenModel(model);
        converter.WriteScene(out);
        converter.CloseModel();
        // The size is taken after the close, and a failed stat keeps the earlier value, so
        // scene_bytes is 0 if no pass left a file.
        struct stat st {};
        if (::stat(out.c_str(), &st) == 0)
            bytes = st.st_size;
    }
    state.counters["scene_bytes"] = static_cast<double>(bytes);
    std::remove(out.c_str());
}
BENCHMARK(BM_ConvertSampleRoom)->Unit(benchmark::kMillisecond);

// The model is opened once, outside the timed loop, and written again on each pass; the gap to
// BM_ConvertSampleRoom is roughly the cost of opening and closing.
static void BM_WriteSceneOnly(benchmark::State& state) {
    ConversionSwitches switches;
    MiSceneConverter converter(switches);
    converter.OpenModel(platform::ProgramDir() + "/samples/sample_room.k3d");
    const std::string out = platform::TempDir() + "/sceneconv_bench2.mi";
    for (auto _ : state)
        converter.WriteScene(out);
    converter.CloseModel();
    std::remove(out.c_str());
}
BENCHMARK(BM_WriteSceneOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
