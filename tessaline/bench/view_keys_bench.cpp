// One wheel notch over the plan and over the perspective pane, and one arrow move of a chair on
// the plan, each through the main window's own event handling on the sample room until the
// panes it redraws have been drawn. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"
#include "window/SampleRoomPicks.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWheelEvent>

using namespace tessaline;

namespace {

// Sends wheel and arrow-key input to a pane of the main window and times each step until that
// pane's draw count has changed. Drawn adds full draws and quick redraws, so either kind completes
// a step. Each loop reads the count before it sends the input and passes it to WaitForDraw, which
// runs the event loop until the count differs. A step that times out is added to a counter and the
// run goes on, so timings should be read together with that counter.
int Drawn(const e2e::CountingViewEngine& engine, int pane) {
    return engine.draws[pane] + engine.quick[pane];
}

// Waits until the pane was drawn once more than `before`; false after a second without it.
bool WaitForDraw(const e2e::CountingViewEngine& engine, int pane, int before) {
    QElapsedTimer wait;
    wait.start();
    // A draw made while the input was being handled has already changed the count, say from 7 to
    // 8, and the loop is not entered. Otherwise events are processed in turns of at most 5 ms, so
    // the one-second limit is tested again between them.
    while (Drawn(engine, pane) == before && wait.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return Drawn(engine, pane) != before;
}

bool Start(benchmark::State& state, e2e::CountingViewEngine& engine) {
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return false;
    }
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(2, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return false;
    }
    // Drawing left over from startup is finished here, so that it is not taken for the answer to
    // the first timed input.
    e2e::Settle(engine);
    return true;
}

void Notch(QWidget* pane, int delta) {
    const QPointF at(pane->width() / 2.0, pane->height() / 2.0);
    // The angle is in eighths of a degree, so 120 is 15 degrees, one notch of a common wheel. The
    // pixel delta stays empty.
    QWheelEvent e(at, pane->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns after the handler has run and does not take ownership, so the event can
    // live on the stack.
    QApplication::sendEvent(pane, &e);
}

// Alternating notches keep the view where it started.
void WheelNotch(benchmark::State& state, int16_t paneIndex) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!Start(state, engine))
        return;
    PictureBox* pane = view::Pane(paneIndex);
    int step = 0, missed = 0;
    for (auto _ : state) {
        const int before = Drawn(engine, paneIndex);
        Notch(pane, step++ % 2 == 0 ? 120 : -120);
        missed += WaitForDraw(engine, paneIndex, before) ? 0 : 1;
    }
    state.counters["notches_not_drawn"] = missed;
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}

void BM_WheelNotchOverThePlanSampleRoom(benchmark::State& state) { WheelNotch(state, 2); }
void BM_WheelNotchOverThePerspectiveSampleRoom(benchmark::State& state) { WheelNotch(state, 3); }

void BM_ArrowMoveOfAChairOnThePlanSampleRoom(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!Start(state, engine))
        return;
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    QPointF roomAt;
    if (room < 0 || !e2e::PlanPoint(room, roomAt)) {
        e2e::QuitRealWindow();
        state.SkipWithError("no room to click in the sample");
        return;
    }
    PictureBox* plan = view::Pane(2);
    // The window is activated before Ctrl+K because Qt matches shortcuts against the active
    // window. The room is clicked before the shortcut, and the chair is picked last, inside that
    // room.
    MainWindowForm::Instance().activateWindow();
    MainWindow::Controls().MainToolBar->PressButton(0);
    e2e::Click(plan, roomAt);
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_K, Qt::ControlModifier);
    const int32_t chair = e2e::PickAChair(room);
    if (chair < 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("no chair to pick in the sample");
        return;
    }
    plan->setFocus();
    int step = 0, missed = 0;
    for (auto _ : state) {
        const int before = Drawn(engine, 2);
        QTest::keyClick(plan, step++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        missed += WaitForDraw(engine, 2, before) ? 0 : 1;
    }
    state.counters["moves_not_drawn"] = missed;
    // Checked after the moves: 1 means the chair was still the selected part when the loop ended.
    state.counters["chair_selected"] = CurrentSelection().SelectedPart == chair ? 1 : 0;
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}

} // namespace
// Real time decides how many iterations are run, since a step includes waiting for its draw; the
// CPU time reported covers all threads of the process.
BENCHMARK(BM_WheelNotchOverThePlanSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_WheelNotchOverThePerspectiveSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ArrowMoveOfAChairOnThePlanSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
