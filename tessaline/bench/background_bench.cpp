// A 4000 x 3000 JPEG background on the real window with the sample room: converted and handed
// to the engine (what the background dialog's OK costs), and the perspective pane drawn with it.
#include "window/RealWindow.h"

#include "materials/Bak_Image.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>

using namespace tessaline;

namespace {

QString LargePicture() {
    static const QString path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), QColor(120, 170, 230));
        for (int i = 0; i < 40; ++i)
            p.fillRect(i * 100, (i * 73) % 3000, 90, 300, QColor(40 + i * 4, 160, 90));
        p.end();
        const QString file = QDir::temp().filePath(QStringLiteral("bench_background.jpg"));
        image.save(file, "JPG", 90);
        return file;
    }();
    return path;
}

bool Started() {
    static const bool up = e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL));
    return up;
}

void BM_BackgroundSetJpeg4000x3000(benchmark::State& state) {
    if (!Started()) {
        state.SkipWithError("the window did not start");
        return;
    }
    const QString picture = LargePicture();
    for (auto _ : state) {
        if (!Bak_Image::SetBackground(1, -1, picture, 1, false)) {
            state.SkipWithError("the background was refused");
            return;
        }
    }
}
BENCHMARK(BM_BackgroundSetJpeg4000x3000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BackgroundDrawPerspective(benchmark::State& state) {
    if (!Started() || !Bak_Image::SetBackground(1, -1, LargePicture(), 1, false)) {
        state.SkipWithError("no background");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
}
BENCHMARK(BM_BackgroundDrawPerspective)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_NoBackgroundDrawPerspective(benchmark::State& state) {
    if (!Started() || !Bak_Image::SetBackground(0, 0xF5F5F5, QString(), 0, false)) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
}
BENCHMARK(BM_NoBackgroundDrawPerspective)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
