// The perspective picture of "イメージ保存(&I)" on the sample room at 4000 x 3000 as a JPEG: the
// pane drawn by the engine at that size into the bitmap, and the bitmap converted at quality
// 100; and the board export's six 1000 x 750 pictures. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include "SampleRoomBench.h"

#include "output/ViewImages.h"
#include "output/XQVOutput.h"
#include "shell/qw_main/settings.h"
#include "shell/ShellState.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace tessaline;

namespace {

void BM_PerspectiveJpeg4000x3000(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoom(state, engine))
        return;
    const QDir work(Shell().TempWorkDir);
    const QString bitmap = work.filePath(QStringLiteral("~benchimg.tmp")),
                  jpeg = work.filePath(QStringLiteral("~benchimg.jpg"));
    for (auto _ : state) {
        QFile::remove(jpeg);
        if (!MainWindow::DrawViewImage(3, Shell().DrawWindows[3].LibraryType, 0, bitmap, 4000, 3000,
                                       true) ||
            !MainWindow::ConvertViewImageToJpeg(bitmap, jpeg)) {
            state.SkipWithError("the picture was not written");
            break;
        }
    }
    const QSize size = QImageReader(jpeg).size();
    state.counters["result_w"] = size.width();
    state.counters["result_h"] = size.height();
    QFile::remove(bitmap);
    QFile::remove(jpeg);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_PerspectiveJpeg4000x3000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BoardExportSampleRoom(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoom(state, engine))
        return;
    const QString data = QDir(Shell().TempWorkDir).filePath(QStringLiteral("board"));
    QDir().mkpath(data);
    for (auto _ : state)
        if (!MainWindow::XQVOutput(data, -1, -1, -1, 0, 1)) {
            state.SkipWithError("the board pictures were not made");
            break;
        }
    state.counters["pictures"] = double(QDir(data + QStringLiteral("/パース図")).entryList(QDir::Files).size());
    e2e::QuitRealWindow();
}
BENCHMARK(BM_BoardExportSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
