// The plan print's drawing of the sample room in the main window: the hidden-line plan with its
// view images left out, written as the metafile the plan print dialog previews and prints.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "SampleRoomBench.h"

#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

using namespace tessaline;

namespace {

void BM_PlanPrintDrawingSampleRoom(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoom(state, engine))
        return;
    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::InitPrintSettings(s);
    s.Contents = 63;
    s.DrawOptions = 1;
    const QString file = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~wireimg.dat"));
    const CurrentSelectionState& sel = CurrentSelection();
    int32_t code = 0;
    WireOutputResult result;
    for (auto _ : state)
        code = QW_PRINT::MakeWireImage(file, sel.LevelPart, sel.LayerPart, -1, s, result, true);
    if (code != 0)
        state.SkipWithError("the drawing was not written");
    state.counters["file_kb"] = double(QFileInfo(file).size()) / 1024.0;
    state.counters["width_mm"] = result.width;
    e2e::QuitRealWindow();
}
BENCHMARK(BM_PlanPrintDrawingSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
