// The thumbnail browser over a folder of 2,000 bitmaps: listing the folder (every picture
// measured) and drawing one page of 96 small thumbnails (pictures read to the cell's size).
// Runs offscreen, without the main window.
#include "materials/FileSelectForm.h"

#include <controls/FolderList.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

constexpr int kPictures = 2000;

const QString& Folder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QImage img(64, 64, QImage::Format_RGB888);
        for (int i = 0; i < kPictures; ++i) {
            img.fill(QColor::fromHsv(i % 360, 160, 200));
            img.save(dir.filePath(QStringLiteral("p%1.bmp").arg(i, 4, 10, QLatin1Char('0'))), "BMP");
        }
        return dir.path() + u'/';
    }();
    return folder;
}

void BM_ListFolder(benchmark::State& state) {
    const QString& folder = Folder();
    size_t listed = 0;
    for (auto _ : state)
        listed = FileSelectForm::ListFolder(folder, 2, 0).size();
    if (listed != size_t(kPictures))
        state.SkipWithError("the folder did not list every picture");
    state.counters["files"] = double(listed);
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DrawPageOf96(benchmark::State& state) {
    const QString& folder = Folder();
    FileSelectForm::Window& w = FileSelectForm::Window::Instance();
    w.Load();
    QString path = folder;
    w.SetFolder(path);
    w.SizeOption(0).setChecked(true);
    w.Initialize_form();
    if (w.FileCount() != kPictures || w.ThumbColumns * w.ThumbRows != 96) {
        state.SkipWithError("the browser did not list its page of 96");
        return;
    }
    int page = 0;
    const int pages = w.VScroll1->maximum() + 1;
    for (auto _ : state) {
        page = (page + 1) % pages;
        w.VScroll1->setValue(page); // scrolls and draws the page
    }
    state.counters["cells"] = w.ThumbColumns * w.ThumbRows;
    w.UnloadWithMode(vbFormCode, false);
}
BENCHMARK(BM_DrawPageOf96)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
