// One step of an orbit drag in the perspective pane of the main window on the sample room: the
// pointer move through the pane's mouse handling, the navigation from the camera at the press,
// and the pane's redraw until the engine has drawn it. Beside it the engine's own frame of the
// pane, drawn by Kxi_Draw alone after each step with the camera and the drag's drawing settings
// as the step left them ("engine frame ms"), and the step over it ("times the frame"): the
// engine's frame is held to the bare program's by kx3d_render_bench (BM_BareGlFurnishedRoom).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "view/ViewPanes.h"

#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace tessaline;

namespace {

void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
          QPointF at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_PerspectiveDragStepSampleRoom(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return;
    }
    e2e::Settle(engine);
    PictureBox* pane = view::Pane(3);
    const QPointF mid(pane->width() / 2.0, pane->height() / 2.0);
    Send(pane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, mid);
    Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, mid + QPointF(5, 0));
    int step = 0, missed = 0;
    std::vector<double> steps, frames;
    for (auto _ : state) {
        const int before = engine.draws[3];
        // Back and forth, so the camera stays near the view of the sample room.
        const double dx = 10 + (step++ % 20) * 3;
        QElapsedTimer wait;
        wait.start();
        Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, mid + QPointF(dx, dx / 4));
        while (engine.draws[3] == before && wait.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        steps.push_back(double(wait.nsecsElapsed()) / 1e6);
        if (engine.draws[3] == before)
            ++missed;
        state.PauseTiming();
        QElapsedTimer frame;
        frame.start();
        Kxi_Draw(3);
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    Send(pane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, mid);
    state.counters["steps_not_drawn"] = missed;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    // Medians of the steps and of the engine's frames taken between them.
    state.counters["step ms"] = median(steps);
    state.counters["engine frame ms"] = median(frames);
    state.counters["times the frame"] = median(frames) > 0 ? median(steps) / median(frames) : 0;
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_PerspectiveDragStepSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
