// The parts tree's full fill (the listing written by the engine, read back and built into
// nodes, with the scene groups and the marks) on a generated model of 2,000 parts: 100 groups of
// 20 parts, each part with a model of one box. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "window/RealWindow.h"

#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_editcmds.h"

#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

using namespace tessaline;

namespace {

void BuildModel(int groups, int perGroup) {
    for (int g = 0; g < groups; ++g) {
        const int32_t group = Kxi_CreateChildParts(0);
        Kxi_SetPartsName(group, ("グループ" + std::to_string(g)).c_str());
        for (int i = 0; i < perGroup; ++i) {
            const int32_t part = Kxi_CreateChildParts(group);
            Kxi_SetPartsName(part, ("パーツ" + std::to_string(i)).c_str());
            const int32_t model = Kxi_CreateModel();
            Kxi_AddModel(part, model);
            Kxi_CreateShape(model, 2);
        }
    }
}

void BM_FormInitTwoThousandParts(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartRealWindow(QString())) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    BuildModel(100, 20);
    MainWindow::PartsLevelViewMenu_Click();
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    for (auto _ : state)
        tree.Kxb_FormInit();
    state.counters["nodes"] = LEV_PRT::NodeCount();
    Lev_WindowForm::CloseWindow();
    e2e::QuitRealWindow();
}
BENCHMARK(BM_FormInitTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
