// One walk step of the walk-through on the sample room in the main window: the held Up arrow's
// step (MainWindow.WalkStepByKey through Kxi_WalkAlong, with its floor check) and the redraw of
// the perspective pane, sized to 1280 x 720. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "SampleRoomBench.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "shell/MainWindow_menus.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>

using namespace tessaline;

namespace {

// Grows or shrinks the window until the perspective pane is 1280 x 720 (the layout's own
// arithmetic places it).
void SizePerspectivePane(int w, int h) {
    QWidget& window = MainWindowForm::Instance();
    // The pane takes a share of the window's growth (the splitter shares it with the plan).
    double gainW = 1, gainH = 1;
    for (int i = 0; i < 8; ++i) {
        PictureBox* pane = view::Pane(3);
        const int pw = pane->width(), ph = pane->height();
        const int dw = w - pw, dh = h - ph;
        if (dw == 0 && dh == 0)
            return;
        const int ww = window.width(), wh = window.height();
        window.resize(ww + int(std::lround(dw / gainW)), wh + int(std::lround(dh / gainH)));
        QTest::qWait(50);
        if (window.width() != ww && pane->width() != pw)
            gainW = double(pane->width() - pw) / (window.width() - ww);
        if (window.height() != wh && pane->height() != ph)
            gainH = double(pane->height() - ph) / (window.height() - wh);
    }
}

void BM_WalkStepWithRedrawSampleRoom(benchmark::State& state) {
    e2e::SetEnvironmentValue("SplitMode", 1);
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoomDrawing(state, 3))
        return;
    SizePerspectivePane(1280, 720);
    e2e::Settle(engine);
    MainWindow::Menu(QStringLiteral("StartWalkThrough")).Action()->trigger();
    e2e::Settle(engine, 1500);
    // The timer stays out of the way: each iteration is one step, as one tick makes it.
    MainWindowForm::Instance().MainTimer->SetEnabled(false);
    int step = 0, missed = 0;
    for (auto _ : state) {
        const int before = engine.draws[3] + engine.quick[3];
        // Forward and back, so the walker stays in the room.
        View().WalkKeyCode = (step++ / 8) % 2 == 0 ? 2 : 3;
        MainWindow::WalkStepByKey();
        if (engine.draws[3] + engine.quick[3] == before)
            ++missed;
    }
    View().WalkKeyCode = -1;
    PictureBox* pane = view::Pane(3);
    state.counters["pane_w"] = pane->width();
    state.counters["pane_h"] = pane->height();
    state.counters["steps_not_drawn"] = missed;
    MainWindowForm::Instance().MainTimer->SetEnabled(true);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_WalkStepWithRedrawSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
