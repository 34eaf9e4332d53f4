// The parts tree's edits on a branch of 2,000 parts (100 groups of 20 under one part, each part
// with a model of one box): the branch check of a node drag, which lists the dragged part and
// scans the listing for the drop target, the merge of a part's listing into the tree after a
// move, and the parts list's CSV of 2,000 lines. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "window/RealWindow.h"

#include "parts/ATR_TOTAL.h"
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

// The branch's top part.
int32_t BuildBranch(int groups, int perGroup) {
    const int32_t top = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(top, "枝");
    for (int g = 0; g < groups; ++g) {
        const int32_t group = Kxi_CreateChildParts(top);
        Kxi_SetPartsName(group, ("グループ" + std::to_string(g)).c_str());
        for (int i = 0; i < perGroup; ++i) {
            const int32_t part = Kxi_CreateChildParts(group);
            Kxi_SetPartsName(part, ("パーツ" + std::to_string(i)).c_str());
            const int32_t model = Kxi_CreateModel();
            Kxi_AddModel(part, model);
            Kxi_CreateShape(model, 2);
        }
    }
    return top;
}

struct Scene {
    // The panes draw into a counting engine while the scene lives.
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use{engine};
    bool up = false;
    int32_t top = -1, other = -1;
    explicit Scene(benchmark::State& state) {
        if (!e2e::StartRealWindow(QString())) {
            state.SkipWithError("the main window did not come up");
            return;
        }
        top = BuildBranch(100, 20);
        other = Kxi_CreateChildParts(0);
        MainWindow::PartsLevelViewMenu_Click();
        up = Lev_WindowForm::IsLoaded();
    }
    ~Scene() {
        Lev_WindowForm::CloseWindow();
        e2e::QuitRealWindow();
    }
};

void BM_BranchCheckTwoThousandParts(benchmark::State& state) {
    Scene scene(state);
    if (!scene.up)
        return;
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    QTreeWidgetItem* target = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(scene.other));
    for (auto _ : state) {
        tree.DragNode = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(scene.top));
        LEV_PRT::SelectNode(target);
        benchmark::DoNotOptimize(tree.Kxb_DragCheck());
    }
}
BENCHMARK(BM_BranchCheckTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_MergeTwoThousandParts(benchmark::State& state) {
    Scene scene(state);
    if (!scene.up)
        return;
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    for (auto _ : state) {
        int32_t top = scene.top;
        tree.Kxb_AddDir2(top);
    }
    state.counters["nodes"] = LEV_PRT::NodeCount();
}
BENCHMARK(BM_MergeTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PartsListCsvTwoThousandLines(benchmark::State& state) {
    std::vector<ATR_TOTAL::Line> lines;
    for (int i = 0; i < 2000; ++i)
        lines.push_back({QStringLiteral("食卓セット%1").arg(i), QStringLiteral("T-%1").arg(i),
                         QStringLiteral("12,800"), QStringLiteral("備考"), QStringLiteral("2")});
    QString bad;
    for (auto _ : state)
        benchmark::DoNotOptimize(ATR_TOTAL::CsvBytes(lines, bad));
}
BENCHMARK(BM_PartsListCsvTwoThousandLines)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::SetMessageBoxPresenter(
            [](const platform::MessageBoxRequest&) { return platform::IDOK; });
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            rc = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    tltest::TearDownSandbox();
    return rc;
}
