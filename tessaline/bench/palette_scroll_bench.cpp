// The bottom palette over a texture tab of 5,000 items: one scroll step of the strip (the scroll
// bar's change, the first visible item and the page drawn) and a selection by file name of the
// last item, which searches the tab and scrolls to it. Runs offscreen.
#include "window/RealWindow.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindow_controls.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"

#include <controls/SCL3DCR.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

// Fills a temporary folder with small bitmaps, opens it as a texture tab in the real main window
// and times two ways of moving the strip. Both benchmarks go through Start, whose function-local
// statics keep the folder, the engine and the started flag for the whole process, so the setup is
// done once and outside the timed loops. Neither benchmark closes the window, which lets the next
// one find the tab already listed.
constexpr int kItems = 5000;

QString MakeLibrary(QTemporaryDir& dir) {
    const QString folder = dir.filePath("TEXLIB/01多数");
    QDir().mkpath(folder);
    QImage img(8, 8, QImage::Format_RGB888);
    for (int i = 0; i < kItems; ++i) {
        // The hue wraps at 360 because fromHsv takes 0 to 359: item 359 gets hue 359, item 360
        // gets 0 again.
        img.fill(QColor::fromHsv(i % 360, 160, 200));
        // The number is padded to four digits, so item 7 becomes t0007.bmp and the last one
        // t4999.bmp, the name the selection benchmark asks for.
        img.save(QStringLiteral("%1/t%2.bmp").arg(folder).arg(i, 4, 10, QLatin1Char('0')), "BMP");
    }
    return dir.filePath("TEXLIB");
}

bool Start() {
    static QTemporaryDir dir;
    static const QString library = MakeLibrary(dir);
    static e2e::CountingViewEngine engine;
    static view::ScopedViewEngine use(engine);
    static bool started = false;
    if (started)
        return MainWindow::PaletteModel().CurFileNum() == kItems;
    // Set before the attempt, so a failed start is not tried again; later calls only compare the
    // file count.
    started = true;
    if (!e2e::StartRealWindow(QString()))
        return false;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "TextureLibDir0", QFile::encodeName(library).constData());
    Kxi_RegCloseKey(key);
    Materials().TabsBuilt[1] = false;
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    return MainWindow::PaletteModel().CurFileNum() == kItems;
}

void BM_ScrollLargeTab(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("the texture palette did not list the tab");
        return;
    }
    controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;
    // PalCols is raised to at least 1 to keep the division defined. With 12 columns, 5000 / 12
    // gives 416 rows, so the loop runs through 0 to 415 and a partly filled last row is not
    // counted.
    const int32_t rows = std::max<int32_t>(1, kItems / std::max<int16_t>(Materials().PalCols, 1));
    int32_t row = 0;
    for (auto _ : state) {
        row = (row + 1) % rows;
        bar->SetValue(row);
        MainWindow::VScroll1_Change();
    }
    state.counters["items"] = kItems;
    state.counters["perRow"] = Materials().PalCols;
}
BENCHMARK(BM_ScrollLargeTab)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_SelectLastByFileName(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("the texture palette did not list the tab");
        return;
    }
    const QString first = QStringLiteral("T0000.BMP"), last = QStringLiteral("t4999.bmp");
    bool toLast = true;
    for (auto _ : state) {
        // Alternating ends, so every selection scrolls the strip.
        MainWindow::Mai_SelectPaletteFromFileName(toLast ? last : first);
        toLast = !toLast;
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_SelectLastByFileName)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
