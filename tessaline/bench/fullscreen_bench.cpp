// One tick of the full-screen playback on the sample room: pane 3 bound to a 1920 x 1080
// surface as two side-by-side halves, a walk path stepped by the player, the picture drawn and
// shown on the surface. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "SampleRoomBench.h"

#include "fullscreen/DispModeSettingDlg.h"
#include "fullscreen/PlayCtrl.h"
#include "view/RenderForm.h"

#include <benchmark/benchmark.h>

using namespace tessaline;

namespace {

void BM_FullScreenPlaybackTickSideBySide1080p(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoom(state, engine))
        return;
    if (Kxi_GetDrawImage(3, nullptr, nullptr, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return;
    }
    // A walk path across the room, long enough for every iteration.
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 d{1, 0, 0};
    for (int i = 0; i < 2; ++i) {
        const KxVec3 e{lo.x + (hi.x - lo.x) * (0.25f + 0.5f * i), (lo.y + hi.y) / 2, 1500};
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, i == 0 ? 3600 : 0);
    }
    Kxi_SetView(lead, 0, &d, &d, 60, 0, 1000, "ベンチ");

    auto* dlg = NewForm<DispModeSettingDlg>();
    dlg->SetOperation(1);
    dlg->SetStereogram(1);
    dlg->SetHrizontalCompression(true);
    dlg->SetPathIndex(0);
    dlg->Load();
    auto* surface = new RenderForm();
    surface->ShowForRendering(0, 0, 1920, 1080, 0, nullptr);
    int32_t bound = 0;
    dlg->FullScreenForm_OnCreate(*surface, bound);
    if (bound != 2 || !dlg->Player().IsPlayingMode()) {
        state.SkipWithError("the surface was not bound for side-by-side playback");
    } else {
        const int before = engine.draws[3];
        for (auto _ : state)
            dlg->DrawTimer_Timer();
        state.counters["draws_per_tick"] =
            double(engine.draws[3] - before) / double(std::max<int64_t>(state.iterations(), 1));
        state.counters["surface_w"] = dlg->SurfaceImage().width();
        state.counters["surface_h"] = dlg->SurfaceImage().height();
    }
    dlg->FullScreenForm_OnClose(*surface);
    surface->Unload();
    dlg->Unload();
    e2e::QuitRealWindow();
}
BENCHMARK(BM_FullScreenPlaybackTickSideBySide1080p)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
