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

// The main window with the generated model and the parts tree window open on it; closed again
// at the end of the benchmark.
class TreeOnGeneratedModel {
public:
    explicit TreeOnGeneratedModel(benchmark::State& state) : use_(engine_) {
        if (!e2e::StartRealWindow(QString())) {
            state.SkipWithError("the main window did not come up");
            return;
        }
        open_ = true;
        BuildModel(100, 20);
        MainWindow::PartsLevelViewMenu_Click();
    }
    ~TreeOnGeneratedModel() {
        if (!open_)
            return;
        Lev_WindowForm::CloseWindow();
        e2e::QuitRealWindow();
    }
    TreeOnGeneratedModel(const TreeOnGeneratedModel&) = delete;
    TreeOnGeneratedModel& operator=(const TreeOnGeneratedModel&) = delete;
    bool Open() const { return open_; }

private:
    e2e::CountingViewEngine engine_;
    view::ScopedViewEngine use_;
    bool open_ = false;
};

void BM_FormInitTwoThousandParts(benchmark::State& state) {
    TreeOnGeneratedModel model(state);
    if (!model.Open())
        return;
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    for (auto _ : state)
        tree.Kxb_FormInit();
    state.counters["nodes"] = LEV_PRT::NodeCount();
}
BENCHMARK(BM_FormInitTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A dropped branch is shown by merging the listing of its part into the tree: here the listing
// of the whole model, every one of its lines already in the tree, so that each line is one
// lookup of a node the tree holds.
void BM_MergeListingOfTwoThousandParts(benchmark::State& state) {
    TreeOnGeneratedModel model(state);
    if (!model.Open())
        return;
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    const int16_t nodes = LEV_PRT::NodeCount();
    for (auto _ : state) {
        int32_t root = 0;
        tree.Kxb_AddDir2(root);
    }
    if (LEV_PRT::NodeCount() != nodes)
        state.SkipWithError("the merge added nodes the tree already held");
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_MergeListingOfTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
