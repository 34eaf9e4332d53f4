// One arrangement run on the sample room in the main window: the perspective rendered at
// 1280 x 720 into the normal image, the paints effect of the shipped arrange.ini through the
// image effects library, and the saved result (the preview is answered at once). Runs
// offscreen unless QT_QPA_PLATFORM says otherwise.
// Beside it, the palette's load of the shipped arrange.ini (done once at every start, before the
// window is shown), against its baseline: one read of the file's bytes.
#include "SampleRoomBench.h"

#include "materials/NaviModes.h"
#include "output/ArrangePaletteControl.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/RunModal.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace tessaline;

namespace {

void BM_ArrangementRunSampleRoom1280x720Paints(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoom(state, engine))
        return;
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_ARNG"), false);
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    palette->Size.SetSizeOption(1);
    palette->Size.SetFixedAspectRatio(false);
    palette->Size.Setwidth(1280);
    palette->Size.Setheight(720);
    palette->Size.CalcPixels();
    palette->ArtType = 1;
    palette->ArtLevel = {2, 2, 2};
    int previews = 0;
    ui::ScopedModalRunner runner([&](QDialog&) {
        ++previews;
        return 0;
    });
    for (auto _ : state)
        palette->RunArrangement();
    const QString result = QDir(Shell().TempWorkDir).filePath(QStringLiteral("impreviewdst.bmp"));
    const QSize size = QImageReader(result).size();
    state.counters["result_w"] = size.width();
    state.counters["result_h"] = size.height();
    state.counters["previews"] = previews;
    e2e::QuitRealWindow();
}
BENCHMARK(BM_ArrangementRunSampleRoom1280x720Paints)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

const QString kShippedArrangeIni = QStringLiteral(TL_DATA_DIR "Arrange/arrange.ini");

void BM_LoadShippedArrangeIni(benchmark::State& state) {
    ArrangePaletteControl palette;
    size_t buttons = 0;
    for (auto _ : state) {
        palette.LoadArrangeIni(kShippedArrangeIni);
        buttons = 0;
        for (const ArrangeGroup& g : palette.Groups)
            buttons += g.Buttons.size();
        benchmark::DoNotOptimize(buttons);
    }
    if (palette.Groups.empty())
        state.SkipWithError("arrange.ini was not read");
    state.counters["groups"] = double(palette.Groups.size());
    state.counters["buttons"] = double(buttons);
}
BENCHMARK(BM_LoadShippedArrangeIni)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The baseline: the file's bytes read once, as any load of it must.
void BM_ReadShippedArrangeIniBytes(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile f(kShippedArrangeIni);
        if (!f.open(QIODevice::ReadOnly))
            break;
        bytes = f.readAll().size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes == 0)
        state.SkipWithError("arrange.ini was not read");
}
BENCHMARK(BM_ReadShippedArrangeIniBytes)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
