// The bottom palette over a texture folder of 2,000 pictures: the relist of the popup item (the
// folder listed into the palette model and the first page drawn), and the draw of one page as the
// scroll bar moves on. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"

#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

using namespace tessaline;

namespace {

constexpr int kFiles = 2000;

QString MakeLibrary(QTemporaryDir& dir) {
    const QString folder = dir.filePath("TEXLIB/01大量");
    QDir().mkpath(folder);
    QImage img(64, 64, QImage::Format_RGB888);
    for (int i = 0; i < kFiles; ++i) {
        img.fill(QColor::fromHsv(i % 360, 160, 200));
        img.save(QStringLiteral("%1/tex%2.bmp").arg(folder).arg(i, 4, 10, QLatin1Char('0')), "BMP");
    }
    return dir.filePath("TEXLIB");
}

// One window and one library for the whole run; the benchmarks take turns on it.
QString Library() {
    static QTemporaryDir dir;
    static const QString root = MakeLibrary(dir);
    return root;
}

e2e::CountingViewEngine& Engine() {
    static e2e::CountingViewEngine engine;
    static view::ScopedViewEngine use(engine);
    return engine;
}

bool StartOn(const QString& library) {
    static bool started = false;
    if (started)
        return MainWindow::PaletteModel().CurFileNum() == kFiles;
    started = true;
    Engine();
    if (!e2e::StartRealWindow(QString()))
        return false;
    // The start renews the user's library folders from the installer's; ours goes in after it.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "TextureLibDir0", QFile::encodeName(library).constData());
    Kxi_RegCloseKey(key);
    Materials().TabsBuilt[1] = false;
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    return MainWindow::PaletteModel().CurFileNum() == kFiles;
}

void BM_RelistLargeFolder(benchmark::State& state) {
    if (!StartOn(Library())) {
        state.SkipWithError("the texture palette did not list the folder");
        return;
    }
    for (auto _ : state)
        MainWindow::Pal_RefreshItems();
    state.counters["files"] = MainWindow::PaletteModel().CurFileNum();
}
BENCHMARK(BM_RelistLargeFolder)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_DrawPageOfLargeFolder(benchmark::State& state) {
    if (!StartOn(Library())) {
        state.SkipWithError("the texture palette did not list the folder");
        return;
    }
    PaletteClass& m = MainWindow::PaletteModel();
    int32_t page = 0;
    for (auto _ : state) {
        // Each page is drawn the first time, as when the user scrolls through the folder.
        page = (page + Materials().PalCols) % kFiles;
        m.SetCurPopupItemFilePt(page);
        MainWindow::DispPalImage();
    }
    state.counters["cells"] = Materials().PalCols;
}
BENCHMARK(BM_DrawPageOfLargeFolder)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::SetMessageBoxPresenter(
            [](const platform::MessageBoxRequest&) { return platform::IDCANCEL; });
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            rc = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        e2e::QuitRealWindow();
    }
    tltest::TearDownSandbox();
    return rc;
}
