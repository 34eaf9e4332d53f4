// The timeline editor on the sample room in the main window: repainting the path grid, the part
// rows and the motion grid for a path of 600 keys with 50 part rows (each part's motion of 600
// keys), and one preview tick on the path page, which places the camera, fires the due path
// actions, checks the sensors and redraws the perspective pane. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "animation/AnimationState.h"
#include "animation/ScheduleForm.h"
#include "animation/WalkState.h"

#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace tessaline;

namespace {

constexpr int kKeys = 600, kRows = 50;

// A walk path of kKeys keys a quarter of a second apart, with one path action for each of
// kRows parts whose motions have kKeys keys.
int32_t MakeBusyPath() {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    for (int i = 0; i < kKeys; ++i) {
        const KxVec3 eye{float(i % 40) * 50, float(i / 40) * 50, 1500};
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 0.25);
    }
    const KxVec3 eye0{0, 0, 1500};
    Kxi_SetView(lead, 0, &eye0, &dir, 60, 0, 1000, "ベンチ");
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1};
    for (int r = 0; r < kRows; ++r) {
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        Kxi_CreateNewAction(model);
        Kxi_SetActionNum(model, kKeys);
        for (int k = 0; k < kKeys; ++k) {
            const KxVec3 at{float(k), 0, 0};
            Kxi_SetActionOffset(model, k, float(k) * 0.25f, &at, &zero, &one);
        }
        Kxi_SetPathAction(lead, Kxi_CreatePathAction(lead), r * 0.5, part);
    }
    return lead;
}

struct Editor {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
    ScheduleForm* form = nullptr;
    bool Open(benchmark::State& state) {
        if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
            state.SkipWithError("the main window did not come up");
            return false;
        }
        e2e::Settle(engine);
        const int32_t path = MakeBusyPath();
        ScheduleForm::editPathBy(path - 2);
        form = ScheduleForm::InstanceIfLoaded();
        if (!form || form->RowPartCount != kRows) {
            state.SkipWithError("the timeline did not open on the path");
            return false;
        }
        return true;
    }
    ~Editor() {
        if (ScheduleForm* f = ScheduleForm::InstanceIfLoaded())
            f->CancelCmd_Click();
        e2e::QuitRealWindow();
    }
};

void BM_TimelineRepaintBothGrids(benchmark::State& state) {
    Editor e;
    if (!e.Open(state))
        return;
    ScheduleForm& f = *e.form;
    for (auto _ : state) {
        f.RoutePicture_Paint(0);
        f.RoutePicture_Paint(1);
        f.LabelPicture_Paint();
    }
    state.counters["keys"] = f.PathKeyCount;
    state.counters["rows"] = f.RowPartCount;
}
BENCHMARK(BM_TimelineRepaintBothGrids)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_TimelineMotionGridRepaint(benchmark::State& state) {
    Editor e;
    if (!e.Open(state))
        return;
    ScheduleForm& f = *e.form;
    f.SetMove_Click();
    for (auto _ : state)
        f.ActionPicture_Paint();
    state.counters["keys"] = f.Motion.KeyCount;
}
BENCHMARK(BM_TimelineMotionGridRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_TimelinePreviewTick(benchmark::State& state) {
    Editor e;
    if (!e.Open(state))
        return;
    ScheduleForm& f = *e.form;
    double clock = 10;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };
    f.PreviewCmd_Click();
    f.PlayTimer->SetEnabled(false); // each iteration is one tick
    for (auto _ : state) {
        clock += 1.0 / 60;
        if (clock - f.PreviewTime > 140)
            clock = f.PreviewTime; // stay inside the path's 150 s
        f.PlayTimer_Timer();
    }
    Animation().AdvanceEngineClock = nullptr;
}
BENCHMARK(BM_TimelinePreviewTick)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
