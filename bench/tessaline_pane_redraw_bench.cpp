// One wheel notch over the plan pane of the main window, until the plan pane's new picture has
// been painted and the window's picture flushed, beside the engine's own frame of the same pane:
// the same model, camera and size drawn by Kxi_Draw alone ("engine frame ms"), and the notch's
// time over it ("times the frame"). The notch zooms the three orthographic panes. The models as
// the click benchmark's: 20,000 box parts (argument 0), about one, three and six million
// triangles (1 to 3). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "pane_paint_clock.h"

#include <QApplication>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

using namespace tessaline;
using namespace tessaline::bench;

namespace {

void Notch(QWidget* pane, int delta) {
    const QPointF at(pane->width() / 2.0, pane->height() / 2.0);
    QWheelEvent e(at, pane->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &e);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each notch is followed by the engine's own frame of the plan, the camera and model as the notch
// left them, so that both are taken under the same load; the time is the notch's until the plan
// is shown, the CPU time that of the whole notch (the other panes it zoomed drawn too).
void BM_WheelNotchOverThePlan(benchmark::State& state) {
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    if (!OpenInSelectMode(state, engine, file))
        return;
    PictureBox* plan = view::Pane(2);
    int step = 0, missed = 0;
    std::vector<double> shown, all, frames;
    std::array<int, 4> before = engine.draws;
    for (auto _ : state) {
        engine.Start();
        Notch(plan, step++ % 2 == 0 ? 120 : -120);
        engine.Flushed();
        while (!engine.Shown(2) && engine.clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            engine.Flushed();
        }
        missed += engine.Shown(2) ? 0 : 1;
        shown.push_back(engine.Shown(2) ? engine.shownMs[2] : double(engine.clock.elapsed()));
        state.SetIterationTime(shown.back() / 1000);
        // The other panes the notch zoomed drawn and shown too before the next notch.
        auto othersDue = [&engine] {
            for (int pane = 0; pane < 4; ++pane)
                if (engine.drawn[pane] && !engine.Shown(pane))
                    return true;
            return false;
        };
        while (othersDue() && engine.clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            engine.Flushed();
        }
        all.push_back(*std::max_element(engine.shownMs.begin(), engine.shownMs.end()));
        const std::array<int, 4> drawsOfNotch = engine.draws;
        QElapsedTimer frame;
        frame.start();
        Kxi_Draw(2);
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
        engine.draws = drawsOfNotch;
    }
    const double n = double(state.iterations());
    for (int pane = 0; pane < 4; ++pane)
        state.counters["draws of pane " + std::to_string(pane)] =
            double(engine.draws[pane] - before[pane]) / n;
    state.counters["notches not shown"] = missed;
    // Medians: the plan shown, every pane the notch drew shown, the engine's frame of the plan.
    state.counters["plan shown ms"] = Median(shown);
    state.counters["all shown ms"] = Median(all);
    state.counters["engine frame ms"] = Median(frames);
    state.counters["times the frame"] = Median(frames) > 0 ? Median(shown) / Median(frames) : 0;
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_WheelNotchOverThePlan)
    ->DenseRange(0, 3)
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MeasureProcessCPUTime();

} // namespace
