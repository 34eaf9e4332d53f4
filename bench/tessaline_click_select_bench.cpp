// The first click in the main window after a model of 20,000 box parts was opened: a left click
// in the plan pane, in the select mode, on one of the boxes, until that box is selected. That
// pick builds the picking trees of every shape of the model. Each iteration opens the model
// afresh, outside the time. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cmath>
#include <string>

using namespace tessaline;

namespace {

constexpr int kParts = 20000;

// A model file of n boxes of 900 mm on a square grid of 1 m cells.
QString WriteBoxModel(int n) {
    const QString path = QDir::temp().filePath(QStringLiteral("bench-boxes-%1.k3d").arg(n));
    Kxi_Initialize();
    const int side = (int)std::ceil(std::sqrt(double(n)));
    for (int i = 0; i < n; ++i) {
        const int32_t m = Kxi_CreateModel();
        const int32_t p = Kxi_CreateChildParts(0);
        Kxi_AddModel(p, m);
        const int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
        KxVec3 pos{1000.0f * float(i % side), 1000.0f * float(i / side), 0}, rot{0, 0, 0},
            size{900, 900, 900};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    }
    const bool saved = Kxi_SaveFile(0, path.toUtf8().constData(), "bench", 0, 0) == 0;
    Kxi_Terminate();
    return saved ? path : QString();
}

// The box in the middle of the grid and where its top shows in the plan pane.
bool MiddleBox(int32_t& part, QPointF& at) {
    const int32_t count = Kxi_GetChildPartsNum(0);
    const int side = (int)std::ceil(std::sqrt(double(count)));
    part = Kxi_GetChildPartsIndex(0, count / 2 + side / 2);
    KxVec3 lo{}, hi{};
    if (part < 0 || Kxi_GetPartsBoundary(part, 0, &lo) != 0 ||
        Kxi_GetPartsBoundary(part, 1, &hi) != 0)
        return false;
    const KxVec3 top{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
    float x = 0, y = 0;
    if (Kxi_GetPosInWindow(2, &top, &x, &y) != 0)
        return false;
    at = {x, y};
    return true;
}

// Notes when the first pane draw that shows the box selected begins: the pick and the
// selection are done by then, and what follows is the panes drawn with it.
class SelectionClock : public e2e::CountingViewEngine {
public:
    int32_t Draw(int32_t pane) override {
        if (clock && selectedMs < 0 && CurrentSelection().SelectedPart == part)
            selectedMs = double(clock->nsecsElapsed()) / 1e6;
        return CountingViewEngine::Draw(pane);
    }
    const QElapsedTimer* clock = nullptr;
    int32_t part = -1;
    double selectedMs = -1;
};

void BM_FirstClickSelectsAmong20000Parts(benchmark::State& state) {
    const QString file = WriteBoxModel(kParts);
    if (file.isEmpty()) {
        state.SkipWithError("the model was not written");
        return;
    }
    SelectionClock engine;
    view::ScopedViewEngine use(engine);
    double drawnMs = 0, pressMs = 0, releaseMs = 0, selectedMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!e2e::StartRealWindow(file)) {
            state.SkipWithError("the main window did not come up");
            break;
        }
        e2e::Settle(engine);
        MainWindow::Controls().MainToolBar->PressButton(0);
        int32_t part = -1;
        QPointF at;
        if (!MiddleBox(part, at)) {
            e2e::QuitRealWindow();
            state.SkipWithError("no box shows in the plan pane");
            break;
        }
        // The select mode's own redraw done, as it is long before a user's click.
        e2e::Settle(engine);
        PictureBox* plan = view::Pane(2);
        const int drawsBefore = engine.draws[2] + engine.quick[2];
        QElapsedTimer clock;
        clock.start();
        engine.selectedMs = -1;
        engine.part = part;
        engine.clock = &clock;
        state.ResumeTiming();
        e2e::Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        pressMs += double(clock.nsecsElapsed()) / 1e6;
        e2e::Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        releaseMs += double(clock.nsecsElapsed()) / 1e6;
        while (CurrentSelection().SelectedPart != part && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        const bool selected = CurrentSelection().SelectedPart == part;
        // What the user then sees: the plan pane drawn with the selection.
        while (engine.draws[2] + engine.quick[2] == drawsBefore && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        drawnMs += double(clock.elapsed());
        selectedMs += engine.selectedMs >= 0 ? engine.selectedMs : double(clock.elapsed());
        engine.clock = nullptr;
        e2e::QuitRealWindow();
        state.ResumeTiming();
        if (!selected) {
            state.SkipWithError("the click did not select the box under it");
            break;
        }
    }
    state.counters["parts"] = kParts;
    // Where the time goes: the selection made (the first pane draw that shows it begins), the
    // press handled, then the release (from the press on).
    state.counters["selected ms"] =
        benchmark::Counter(selectedMs, benchmark::Counter::kAvgIterations);
    state.counters["press ms"] = benchmark::Counter(pressMs, benchmark::Counter::kAvgIterations);
    state.counters["release ms"] =
        benchmark::Counter(releaseMs, benchmark::Counter::kAvgIterations);
    state.counters["until drawn ms"] =
        benchmark::Counter(drawnMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstClickSelectsAmong20000Parts)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
