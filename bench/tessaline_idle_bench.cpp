// The main window on the sample room in four panes, left alone for 10 s after it settled: the
// CPU time the whole process used (all threads, the software rasteriser's included) and the
// engine draws the panes asked for. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>

using namespace tessaline;

namespace {

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int g_boxes = 0;

void BM_IdleSampleRoomFourPanes(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return;
    }
    e2e::Settle(engine);
    for (auto _ : state) {
        engine.Reset();
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ProcessCpuSeconds();
        // Waits in the event loop as the program's own exec() does; QTest::qWait would wake
        // every 10 ms and measure its own polling.
        QEventLoop idle;
        QTimer::singleShot(10000, Qt::PreciseTimer, &idle, &QEventLoop::quit);
        idle.exec();
        const double cpu = ProcessCpuSeconds() - cpu0;
        state.SetIterationTime(wall.elapsed() / 1000.0);
        state.counters["cpu_pct_of_one_core"] = 100.0 * cpu / (wall.elapsed() / 1000.0);
        state.counters["engine_draws"] = engine.Draws();
        state.counters["pane_paints"] =
            engine.quick[0] + engine.quick[1] + engine.quick[2] + engine.quick[3];
    }
    state.counters["message_boxes"] = g_boxes;
    e2e::QuitRealWindow();
}
BENCHMARK(BM_IdleSampleRoomFourPanes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        // Nobody answers: a box counts and is cancelled, so the run never waits.
        platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest&) {
            ++g_boxes;
            return platform::IDCANCEL;
        });
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            rc = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    tltest::TearDownSandbox();
    return rc;
}
