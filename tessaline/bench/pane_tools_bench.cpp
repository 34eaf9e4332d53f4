// The pane tools of the main window on the sample room: one pointer move of a measurement over
// the perspective pane (its pick ray, the model points, the status text and the rubber line),
// and the orthographic overlays (camera marks, axis indicator, captions) drawn again after a
// camera change. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "PaneMouse.h"
#include "window/RealWindow.h"

#include "shell/MainWindow_menus.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

using namespace tessaline;

namespace {

using benchmouse::Send;

// Times two kinds of pane work: a measuring move sent to pane 3 as Qt mouse events, and the
// overlays of panes 0 to 2 drawn by direct calls after the view was changed. Each benchmark
// installs its own counting engine before calling Start, so it is in place when the window comes
// up. When Start returns false, the state is already marked as skipped and no window is left to
// quit, so the caller just returns; after true, the caller has to quit the window itself.
bool Start(e2e::CountingViewEngine& engine, benchmark::State& state) {
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return false;
    }
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return false;
    }
    e2e::Settle(engine);
    return true;
}

void BM_MeasureMoveOverThePerspectivePane(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!Start(engine, state))
        return;
    MainWindow::Menu(QStringLiteral("MeasureMenu")).Action()->trigger();
    PictureBox* pane = view::Pane(3);
    const QPointF from(pane->width() / 3.0, pane->height() * 0.7);
    // Press and release at one spot make a click before the timing starts. The moves that follow
    // carry no button, so they are hovering moves and not a drag.
    Send(pane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    Send(pane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from);
    int step = 0;
    for (auto _ : state) {
        // The offset runs 10, 15 and so on up to 205 at step 39, then starts again at 10, so no
        // move repeats the position before it.
        const double d = 10 + (step++ % 40) * 5;
        Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, from + QPointF(d, -d * 0.3));
    }
    state.counters["points_taken"] = View().measureClickCount;
    MainWindow::Menu(QStringLiteral("MeasureMenu")).Action()->trigger();
    e2e::QuitRealWindow();
}
BENCHMARK(BM_MeasureMoveOverThePerspectivePane)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OrthographicOverlaysAfterACameraChange(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!Start(engine, state))
        return;
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    // The whole view is read first because Kxi_SetView takes all its fields at once: the loop
    // hands back the unchanged ones with a shifted eye, and the call after the loop restores the
    // original.
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    int step = 0;
    for (auto _ : state) {
        KxVec3 moved = eye;
        // The shift is added to a fresh copy of the eye, so it does not build up: x moves by 0 to
        // 950 in steps of 50 and returns to 0 at step 20.
        moved.x += float(step++ % 20) * 50;
        Kxi_SetView(0, 0, &moved, &dir, fov, bank, dist, name);
        QW_MAIN::DrawCameraMarks();
        for (int16_t pane = 0; pane <= 2; ++pane) {
            QW_MAIN::DrawAxisDiagram(pane);
            QW_MAIN::DrawViewCaption(pane);
        }
    }
    Kxi_SetView(0, 0, &eye, &dir, fov, bank, dist, name);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_OrthographicOverlaysAfterACameraChange)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
