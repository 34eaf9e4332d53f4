// What a preview rebuild of each kind costs on the shipped templates, with the room around the
// window and the drawing of the view, and what the capture of a saved curtain costs.
#include "drapewiz/AppState.h"
#include "drapewiz/CrtDataList.h"
#include "drapewiz/CrtModelBuilder.h"
#include "drapewiz/EngineOps.h"
#include "drapewiz/WritePreviewImages.h"

#include <tlos/paths.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace drapewiz;

namespace {

// Gives each benchmark the same window: 1000 high, 1690 wide, 100 deep, with the sill at 900. Part
// handles start at -1, which the builder reads as not loaded yet. Lace is on for codes 0 to 2
// only.
void Prepare(CCrtDataList& record, int kindCode) {
    App().dataFolder = DRAPEWIZ_DATA;
    record.StoreWindowAll(GetPartsFilePath(kWaistWindow), 1000, 1690, 100, 900);
    record.kindCode = kindCode;
    SelectCurtainKindAt(record, kindCode);
    CCrtBaseData& set = record.sets[0];
    set.kindCode = kindCode;
    set.box = {true, -1, {-1, -1}, "Box/ｶｰﾃﾝﾚｰﾙ01標準.k3d"};
    set.lace = {kindCode <= 2, -1, "Lace/ﾚｰｽｶｰﾃﾝ01.k3d"};
}

void BM_RebuildPreview(benchmark::State& state) {
    const int kindCode = kKindCodes[size_t(state.range(0))];
    const EngineOps* e = Engine();
    if (!e) {
        state.SkipWithError("no engine");
        return;
    }
    e->NewScene();
    // Flag 0 selects the plain view in AttachPreviewView.
    const bool flags[4] = {true, false, false, false};
    if (e->AttachPreviewView(0, flags) < 0) {
        state.SkipWithError("no graphics");
        e->CloseScene();
        return;
    }
    e->SetViewImageSize(3, 362, 448);
    CCrtDataList record;
    Prepare(record, kindCode);
    CCrtModelBuilder builder(record);
    // The window is loaded once outside the loop; BuildPreviewRoom(0) reuses it, so reading its
    // file is not part of the measured time.
    builder.LoadWindowPart();
    for (auto _ : state) {
        // Each pass deletes the curtain and the room of the pass before, so the scene does not
        // grow with the number of iterations.
        builder.LoadTemplateParts(0);
        builder.BuildPreviewRoom(0);
        builder.ApplyColors();
        e->FitView(0, 0, 0.8f);
        benchmark::DoNotOptimize(e->RedrawView(3));
    }
    state.SetLabel(std::to_string(kindCode));
    e->ReleaseViews();
    e->CloseScene();
}
// The argument is an index into kKindCodes, not a kind code; the label set at the end of the run
// shows the code.
BENCHMARK(BM_RebuildPreview)->DenseRange(0, int(kKindCodes.size()) - 1)->Unit(benchmark::kMillisecond);

// The head thumbnail and the transparent picture of a saved pleated curtain.
void BM_CaptureModel(benchmark::State& state) {
    const EngineOps* e = Engine();
    if (!e) {
        state.SkipWithError("no engine");
        return;
    }
    const std::string dir = platform::JoinPath(platform::TempDir(), "drapewiz_bench");
    QDir().mkpath(QString::fromStdString(dir));
    const std::string saved = platform::JoinPath(dir, "saved.k3d");
    e->NewScene();
    {
        CCrtDataList record;
        Prepare(record, 0);
        CCrtModelBuilder builder(record);
        builder.LoadWindowPart();
        builder.LoadTemplateParts(0);
        if (!builder.SaveCurtain(saved)) {
            state.SkipWithError("cannot save");
            return;
        }
    }
    e->CloseScene();
    const std::string work = platform::JoinPath(dir, "work.k3d");
    const bool flags[4] = {true, false, false, false};
    for (auto _ : state) {
        // Each capture gets a fresh copy of the saved model, with the copying kept out of the
        // time. The old file must go first, since QFile::copy does not overwrite an existing one.
        state.PauseTiming();
        QFile::remove(QString::fromStdString(work));
        QFile::copy(QString::fromStdString(saved), QString::fromStdString(work));
        state.ResumeTiming();
        benchmark::DoNotOptimize(WritePreviewImages(work, flags));
    }
    QDir(QString::fromStdString(dir)).removeRecursively();
}
BENCHMARK(BM_CaptureModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which reads the variable when it is constructed. The
    // last argument 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
