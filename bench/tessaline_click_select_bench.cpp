// A click in the main window that selects a part, on an X server, until every pane the click
// changed shows the selection on the screen (the headline time): a left click in the plan
// pane, in the select mode, on a part. Beside it the engine's own frames of those panes with
// the selection, drawn by Kxi_Draw alone and summed ("engine frames ms"), and the click's time
// over that sum ("times the frames"). In four panes (second argument 4) or the plan beside the
// perspective (2). The models: 20,000 box parts (first argument 0) and fine spheres of about
// one, three and six million triangles (1 to 3). The first click after the model was opened
// is its first pick: the picking trees are built then (a large model's on helper threads, the
// click's pick testing the shapes' triangles meanwhile); each of its iterations opens the model
// afresh, outside the time. A later click selects another part of the model the window already
// shows. Run it as xvfb-run -a env QT_QPA_PLATFORM=xcb tessaline_click_select_bench.
#include "pane_paint_clock.h"

#include <QApplication>

#include <utility>
#include <vector>

using namespace tessaline;
using namespace tessaline::bench;

namespace {

struct Times {
    std::vector<double> every, plan, press, release, selected, firstDraw, inDraws, draws, frames,
        ratios, changed, cpu, framesCpu;
};

// One click on `part` at `at`, timed from the press until every pane it changed shows the
// selection; false when it did not select the part or a changed pane was not shown.
bool ClickUntilShown(benchmark::State& state, PaintClock& engine, int32_t part, QPointF at,
                     Times& t) {
    PictureBox* plan = view::Pane(2);
    engine.Start(part);
    e2e::Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    const double pressMs = double(engine.clock.nsecsElapsed()) / 1e6;
    e2e::Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    const double releaseMs = double(engine.clock.nsecsElapsed()) / 1e6;
    const bool selected = CurrentSelection().SelectedPart == part;
    engine.Flushed();
    engine.Settle();
    const double every = engine.EveryChangedShownMs();
    state.SetIterationTime((every >= 0 ? every : engine.clock.elapsed()) / 1000);
    t.every.push_back(every >= 0 ? every : engine.clock.elapsed());
    t.plan.push_back(engine.shownMs[2]);
    t.press.push_back(pressMs);
    t.release.push_back(releaseMs);
    t.selected.push_back(selected ? releaseMs : -1);
    t.firstDraw.push_back(engine.firstDrawMs);
    t.inDraws.push_back(engine.drawMs);
    t.draws.push_back(engine.drawsSince);
    t.cpu.push_back(engine.cpuMs);
    t.changed.push_back(engine.ChangedPanes());
    t.frames.push_back(engine.ChangedPanesFramesMs());
    t.framesCpu.push_back(engine.framesCpuMs);
    t.ratios.push_back(t.frames.back() > 0 ? t.every.back() / t.frames.back() : 0);
    engine.part = -1;
    return selected && every >= 0 && engine.Changed(2);
}

void Report(benchmark::State& state, const Times& t) {
    state.counters["triangles"] = ModelTriangles((int)state.range(0));
    // Medians. Where the time goes, from the press on: the press handled, the release handled
    // (the selection made by then), the first pane drawn with it, the plan on the screen with
    // it and every pane it changed on the screen (the time above). Then the engine's full draws
    // of a click and the time spent in them; the baseline, the panes changed and the CPU time of
    // a click until the window rests, and that of the baseline's frames.
    const std::pair<const char*, const std::vector<double>*> medians[] = {
        {"press ms", &t.press},
        {"release ms", &t.release},
        {"first drawn ms", &t.firstDraw},
        {"plan shown ms", &t.plan},
        {"every pane shown ms", &t.every},
        {"draws", &t.draws},
        {"in draws ms", &t.inDraws},
        {"engine frames ms", &t.frames},
        {"times the frames", &t.ratios},
        {"panes changed", &t.changed},
        {"cpu ms", &t.cpu},
        {"frames cpu ms", &t.framesCpu},
    };
    for (const auto& [name, values] : medians)
        state.counters[name] = Median(*values);
}

void BM_FirstClickSelects(benchmark::State& state) {
    if (!OnAnXServer(state))
        return;
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    Times t;
    for (auto _ : state) {
        if (!OpenInSelectMode(state, engine, file, int(state.range(1))))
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
        if (!shown) {
            state.SkipWithError("the click did not show the part under it selected");
            break;
        }
    }
    Report(state, t);
}
BENCHMARK(BM_FirstClickSelects)
    ->ArgsProduct({{0, 1, 2, 3}, {2, 4}})
    ->ArgNames({"model", "panes"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Clicks in turn on two neighbouring parts of the model the window shows.
void BM_LaterClickSelects(benchmark::State& state) {
    if (!OnAnXServer(state))
        return;
    const QString file = WrittenModel(state);
    if (file.isEmpty())
        return;
    PaintClock engine;
    view::ScopedViewEngine use(engine);
    if (!OpenInSelectMode(state, engine, file, int(state.range(1))))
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
        const int k = i++ % 2;
        if (!ClickUntilShown(state, engine, parts[k], at[k], t)) {
            state.SkipWithError("the click did not show the part under it selected");
            break;
        }
    }
    e2e::QuitRealWindow();
    Report(state, t);
}
BENCHMARK(BM_LaterClickSelects)
    ->ArgsProduct({{0, 1, 2, 3}, {2, 4}})
    ->ArgNames({"model", "panes"})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
