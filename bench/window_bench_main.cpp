// The one main of the benchmarks that drive the real main window: offscreen, in a sandboxed
// home, with every message box answered at once so no run waits on a question (Cancel, unless
// the benchmark's target names another answer).
#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#ifndef TL_BENCH_MESSAGE_ANSWER
#define TL_BENCH_MESSAGE_ANSWER IDCANCEL
#endif

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::SetMessageBoxPresenter(
            [](const platform::MessageBoxRequest&) { return platform::TL_BENCH_MESSAGE_ANSWER; });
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
