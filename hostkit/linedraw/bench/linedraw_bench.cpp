// The sample room as a line drawing: plan, front elevation and a perspective of the current
// camera, each a whole CreateWireData (scene walk, hidden-line computation, copy) and delete.
#include <hostkit/HostkitWire.h>
#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The static sits inside a template, so there is one library handle for each function type used
// here, loaded on first use and kept. A missing library or a missing name both come back as null.
template <class Fn> Fn Bound(const char* name) {
    static platform::HMODULE lib = platform::LoadLibrary("Hostkit.dll");
    return lib ? reinterpret_cast<Fn>(platform::GetProcAddress(lib, name)) : nullptr;
}

bool LoadRoom() {
    // The lambda runs once for the whole process. A failure is remembered like a success, so the
    // later benchmarks skip without trying again.
    static bool loaded = [] {
        if (Kxi_Initialize() != 0)
            return false;
        Kxi_SetUnit(KX_UNIT_MM);
        return Kxi_LoadFile(-1, SAMPLE_ROOM, nullptr, 0, nullptr) == 0;
    }();
    return loaded;
}

void Draw(benchmark::State& state, int32_t viewCode) {
    auto create = Bound<decltype(&CreateWireData)>("CreateWireData");
    auto del = Bound<decltype(&DeleteWireData)>("DeleteWireData");
    if (!create || !del || !LoadRoom()) {
        state.SkipWithError("Hostkit or the sample room is missing");
        return;
    }
    // The projection is set before the loop starts, so its cost stays out of the timings.
    if (viewCode == 0x10000)
        Kxi_SetProjectionMode(0, 0, 0);
    size_t segments = 0;
    for (auto _ : state) {
        int32_t h = 0;
        if (create(0, 0, viewCode, 0, 0, &h) != 0) {
            state.SkipWithError("the drawing failed");
            return;
        }
        auto output = Bound<decltype(&OutputWireData)>("OutputWireData");
        WireSelection sel{{0, 0}, 0x01};
        int32_t count = 0;
        // With a null buffer this call serves to fetch the count, which is halved to get segments:
        // a count of 2400 is reported as 1200. It runs inside the timed loop.
        output(h, nullptr, &count, &sel);
        segments = static_cast<size_t>(count / 2);
        del(h);
    }
    state.counters["segments"] = static_cast<double>(segments);
}

void BM_Plan(benchmark::State& s) { Draw(s, 6); }
void BM_Elevation(benchmark::State& s) { Draw(s, 3); }
void BM_Perspective(benchmark::State& s) { Draw(s, 0x10000); }
BENCHMARK(BM_Plan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Elevation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Perspective)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
