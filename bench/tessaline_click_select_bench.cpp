// A click in the main window that selects a part, until the selection is on the screen: a left
// click in the plan pane, in the select mode, on a part, until the plan pane's picture drawn with
// that selection has been painted and the window's picture flushed. The models: 20,000 box parts
// (argument 0) and fine spheres of about one, three and six million triangles (1 to 3). The
// first click after the model was opened builds the picking trees of every shape; each of its
// iterations opens the model afresh, outside the time. A later click selects another part of the
// model the window already shows. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "pane_paint_clock.h"


#include <QApplication>

#include <algorithm>

using namespace tessaline;
using namespace tessaline::bench;

namespace {

struct Times {
    double shown = 0, everyPane = 0, press = 0, release = 0, selected = 0, firstDraw = 0;
    double inDraws = 0;
    int iterations = 0, draws = 0;
};

// One click on `part` at `at`, timed from the press until the plan pane shows the selection;
// false when it did not select the part.
bool ClickUntilShown(benchmark::State& state, PaintClock& engine, int32_t part, QPointF at,
                     Times& t) {
    PictureBox* plan = view::Pane(2);
    engine.Start(part);
    state.ResumeTiming();
    e2e::Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    const double pressMs = double(engine.clock.nsecsElapsed()) / 1e6;
    e2e::Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    const double releaseMs = double(engine.clock.nsecsElapsed()) / 1e6;
    double selectedMs = -1;
    engine.Flushed();
    while (!engine.Shown(2) && engine.clock.elapsed() < 10000) {
        if (selectedMs < 0 && CurrentSelection().SelectedPart == part)
            selectedMs = double(engine.clock.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        engine.Flushed();
    }
    const double shownMs = engine.Shown(2) ? engine.shownMs[2] : engine.clock.elapsed();
    state.PauseTiming();
    // The other panes drawn with the selection, painted too.
    auto everyShown = [&engine] {
        for (int pane = 0; pane < 4; ++pane)
            if (engine.drawn[pane] && !engine.Shown(pane))
                return false;
        return true;
    };
    while (!everyShown() && engine.clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        engine.Flushed();
    }
    t.everyPane += *std::max_element(engine.shownMs.begin(), engine.shownMs.end());
    t.shown += shownMs;
    t.press += pressMs;
    t.release += releaseMs;
    t.selected += selectedMs >= 0 ? selectedMs : releaseMs;
    t.firstDraw += engine.firstDrawMs >= 0 ? engine.firstDrawMs : shownMs;
    t.inDraws += engine.drawMs;
    t.draws += engine.drawsSince;
    ++t.iterations;
    engine.part = -1;
    return engine.Shown(2);
}

void Report(benchmark::State& state, const Times& t) {
    const double n = t.iterations ? t.iterations : 1;
    state.counters["triangles"] = ModelTriangles((int)state.range(0));
    // Where the time goes, from the press on: the press handled, the release handled, the
    // selection made, the first pane drawn with it, the plan pane painted with it (the time
    // above) and every pane drawn with it painted.
    state.counters["press ms"] = t.press / n;
    state.counters["release ms"] = t.release / n;
    state.counters["selected ms"] = t.selected / n;
    state.counters["first drawn ms"] = t.firstDraw / n;
    state.counters["plan shown ms"] = t.shown / n;
    state.counters["all shown ms"] = t.everyPane / n;
    // The engine's full draws of a click and the time spent in them.
    state.counters["draws"] = t.draws / n;
    state.counters["in draws ms"] = t.inDraws / n;
}

void BM_FirstClickSelects(benchmark::State& state) {
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    Times t;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenInSelectMode(state, engine, file))
            break;
        int32_t part = -1;
        QPointF at;
        if (!MiddlePart(0, part, at)) {
            e2e::QuitRealWindow();
            state.SkipWithError("no part shows in the plan pane");
            break;
        }
        const bool shown = ClickUntilShown(state, engine, part, at, t);
        e2e::QuitRealWindow();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the click did not show the part under it selected");
            break;
        }
    }
    Report(state, t);
}
BENCHMARK(BM_FirstClickSelects)
    ->DenseRange(0, 3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Clicks in turn on two neighbouring parts of the model the window shows.
void BM_LaterClickSelects(benchmark::State& state) {
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    if (!OpenInSelectMode(state, engine, file))
        return;
    int32_t parts[2] = {-1, -1};
    QPointF at[2];
    if (!MiddlePart(0, parts[0], at[0]) || !MiddlePart(1, parts[1], at[1])) {
        e2e::QuitRealWindow();
        state.SkipWithError("no part shows in the plan pane");
        return;
    }
    Times t;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int k = i++ % 2;
        const bool shown = ClickUntilShown(state, engine, parts[k], at[k], t);
        e2e::Settle(engine, 100);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the click did not show the part under it selected");
            break;
        }
    }
    e2e::QuitRealWindow();
    Report(state, t);
}
BENCHMARK(BM_LaterClickSelects)
    ->DenseRange(0, 3)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
