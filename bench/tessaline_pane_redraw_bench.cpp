// One wheel notch over the plan pane of the main window on an X server, until every pane the
// notch changed shows its new picture on the screen (the headline time), beside the engine's
// own frames of those panes: the same model, cameras and sizes drawn by Kxi_Draw alone, summed
// ("engine frames ms"), and the notch's time over that sum ("times the frames"). The notch
// zooms the orthographic panes: the plan and the two elevations in four panes (argument 4),
// the plan alone beside the perspective (argument 2). The models as the click benchmark's:
// 20,000 box parts (first argument 0), about one, three and six million triangles (1 to 3).
// Run it as xvfb-run -a env QT_QPA_PLATFORM=xcb tessaline_pane_redraw_bench.
#include "pane_paint_clock.h"

#include <QApplication>
#include <QWheelEvent>

#include <string>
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

// Each notch is followed by the engine's own frames of the panes it changed, the cameras and
// model as the notch left them, so that both are taken under the same load. The CPU time is
// that of the whole notch, until the window rests.
void BM_WheelNotchOverThePlan(benchmark::State& state) {
    if (!OnAnXServer(state))
        return;
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    if (!OpenInSelectMode(state, engine, file, int(state.range(1))))
        return;
    PictureBox* plan = view::Pane(2);
    int step = 0, missed = 0;
    std::vector<double> every, planShown, frames, ratios, cpu, changed, framesCpu;
    std::array<std::vector<double>, 4> paneShown, paneFrame;
    std::array<int, 4> before = engine.draws;
    for (auto _ : state) {
        engine.Start();
        Notch(plan, step++ % 2 == 0 ? 120 : -120);
        engine.Flushed();
        engine.Settle();
        const double shown = engine.EveryChangedShownMs();
        missed += shown < 0 || !engine.Changed(2) ? 1 : 0;
        every.push_back(shown >= 0 ? shown : double(engine.clock.elapsed()));
        planShown.push_back(engine.shownMs[2]);
        state.SetIterationTime(every.back() / 1000);
        cpu.push_back(engine.cpuMs);
        changed.push_back(engine.ChangedPanes());
        frames.push_back(engine.ChangedPanesFramesMs());
        framesCpu.push_back(engine.framesCpuMs);
        ratios.push_back(frames.back() > 0 ? every.back() / frames.back() : 0);
        for (int pane = 0; pane < 4; ++pane)
            if (engine.Changed(pane)) {
                paneShown[pane].push_back(engine.shownMs[pane]);
                paneFrame[pane].push_back(engine.frameMs[pane]);
            }
    }
    const double n = double(state.iterations());
    for (int pane = 0; pane < 4; ++pane) {
        const std::string name = " of pane " + std::to_string(pane);
        state.counters["draws" + name] = double(engine.draws[pane] - before[pane]) / n;
        if (!paneShown[pane].empty()) {
            state.counters["shown ms" + name] = Median(paneShown[pane]);
            state.counters["frame ms" + name] = Median(paneFrame[pane]);
        }
    }
    state.counters["notches not shown"] = missed;
    // Medians: every pane the notch changed on the screen, the plan on the screen, the sum of
    // those panes' engine frames, the notch over that sum (of each notch), the panes changed
    // and the CPU time of a notch.
    state.counters["every pane shown ms"] = Median(every);
    state.counters["plan shown ms"] = Median(planShown);
    state.counters["engine frames ms"] = Median(frames);
    state.counters["times the frames"] = Median(ratios);
    state.counters["panes changed"] = Median(changed);
    state.counters["cpu ms"] = Median(cpu);
    state.counters["frames cpu ms"] = Median(framesCpu);
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_WheelNotchOverThePlan)
    ->ArgsProduct({{0, 1, 2, 3}, {2, 4}})
    ->ArgNames({"model", "panes"})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
