// A rebuild from the floor plan of a generated house of 2,000 floor-plan parts (100 rooms of 18
// walls and a door each): the new script loaded beside the old house, the two merged by
// floor-plan id, the old house deleted and the ids registered again. Each round moves the first
// room's walls, so the plan really changed. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "channel/HouseScript.h"
#include "window/RealWindow.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"

#include <benchmark/benchmark.h>

using namespace tessaline;

namespace {

// Puts the buffer into the channel's analyser as if it had come from the floor plan.
bool Arrive(const QByteArray& script) {
    relaybus::DataAnalyzer a;
    a.SetCommand(105, CommandForm::kPeerVidivi, 0);
    house::BuildItems(a, script, relaybus::kScript, {});
    const uint8_t* b = nullptr;
    int32_t size = 0, r = 0;
    a.GetSendData(b, size, r);
    auto& in = CommandForm::Analyzer();
    in.SetData(b, static_cast<uint32_t>(size));
    int32_t reserved = 0, type = 0, cmd = 0, sender = 0, param = 0;
    in.CheckData(reserved, type, r);
    in.GetCommand(cmd, sender, param, r);
    return r == 1;
}

void BM_RebuildHouseOfTwoThousandParts(benchmark::State& state) {
    if (!e2e::StartRealWindow(QString())) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    house::RegisterFloorPlanWizard();
    house::HouseShape shape;
    shape.rooms = 100;
    shape.wallsPerRoom = 18;
    shape.setback = false;
    const QByteArray scripts[2] = {house::HouseScript(shape), [&] {
                                       house::HouseShape moved = shape;
                                       moved.wallShift = 0.25f;
                                       return house::HouseScript(moved);
                                   }()};
    if (!Arrive(scripts[0])) {
        state.SkipWithError("the build buffer does not hold together");
        e2e::QuitRealWindow();
        return;
    }
    CommandForm::CmdProcess(105, CommandForm::kPeerVidivi, 0);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Arrive(scripts[++round % 2]);
        CommandForm::ReadWndPlace();
        state.ResumeTiming();
        CommandForm::ProcScript(-1);
        CommandForm::ReadVidivi(-1);
    }
    CommandForm::BuildWizardIdTable();
    state.counters["floor_plan_parts"] = Channel().m_WizardIdTable.count;
    state.counters["build_kind"] = Channel().m_BuildKind;
    e2e::QuitRealWindow();
}
BENCHMARK(BM_RebuildHouseOfTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
