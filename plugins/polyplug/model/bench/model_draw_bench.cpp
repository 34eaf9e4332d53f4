// Drawing 5,000 walls, texts and dimensions of a drawing into a 1920 × 1080 view.
#include "polyplug/model.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

using namespace polyplug;

// Members are destroyed in reverse order, so the document goes before the application that points
// to it.
struct Drawing {
    CPolyplugApp app;
    CPolyplugDoc doc;
    Drawing(int count, int kind) {
        app.SetDocument(&doc);
        for (int i = 0; i < count; ++i) {
            // Lays the elements out in rows of 100, 400 apart: i = 4999 is column 99, row 49,
            // which gives x = 19600, y = 9600.
            const double x = (i % 100) * 400.0 - 20000, y = (i / 100) * 400.0 - 10000;
            mdPrimitive* p = nullptr;
            switch (kind) {
            case 0: {
                auto* w = new mdWall;
                w->AddVertex(x, y);
                w->AddVertex(x + 300, y);
                w->AddVertex(x + 300, y + 300);
                w->m_thicknessL = w->m_thicknessR = 60;
                p = w;
                break;
            }
            case 1:
                p = new mdString(150, (i % 12) * 30.0, 0, 0x11, 0, {x, y}, "居間 LDK",
                                 "ＭＳ ゴシック", 1, 0);
                break;
            default: {
                auto* d = new mdDimension(0, 0, 1, 0, 120, 0, 0, "ＭＳ ゴシック", 1, 0);
                d->m_points[0] = {x, y};
                d->m_points[1] = {x + 300, y};
                d->m_points[2] = {x + 150, y + 100};
                d->Recalculate();
                p = d;
                break;
            }
            }
            p->SetLayer(1);
            mdRect r;
            // The bounds depend on the geometry, so they are taken and stored only after the
            // switch has set every point.
            p->CalcBoundRect(r, nullptr);
            p->SetBoundRect(r);
            p->SetBorn(doc.m_drawing);
            doc.m_drawing.Append(p);
        }
        // Runs once after the loop, when all walls are in the list.
        doc.m_drawing.RebuildWallJoints();
    }
};

void DrawKind(benchmark::State& state, int kind) {
    // Built before the timed loop, so creating the 5,000 elements is not measured; clearing the
    // image and setting up the painter are.
    Drawing drawing(5000, kind);
    QImage image(1920, 1080, QImage::Format_RGB32);
    // 21 millimetres a pixel: about 40 × 23 metres on the screen, the whole drawing.
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        // Puts the origin at the image centre with y upwards. At 21 a pixel, x = -20000 lands
        // about 952 pixels left of centre, column 8.
        p.translate(960, 540);
        p.scale(1, -1);
        const mdViewport centred(0, 0, 21.0);
        drawing.doc.m_drawing.DrawAll(centred, &p, mdRect(-30000, -20000, 30000, 20000), 1, false);
        benchmark::DoNotOptimize(image.bits());
    }
    // The factor must equal the count given to Drawing, or the items-per-second figure is wrong.
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_DrawWalls(benchmark::State& s) {
    DrawKind(s, 0);
}
void BM_DrawTexts(benchmark::State& s) {
    DrawKind(s, 1);
}
void BM_DrawDimensions(benchmark::State& s) {
    DrawKind(s, 2);
}
BENCHMARK(BM_DrawWalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDimensions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
