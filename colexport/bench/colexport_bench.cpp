// Converting the sample room into "house.rmc": engine start and load, the whole conversion and
// the package write, as one upload job does it.
#include "colexport/SceneConverter.h"

#include <tlos/paths.h>

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_ConvertSampleRoom(benchmark::State& state) {
    char pattern[] = "/tmp/colexport-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    colexport::UploadJob job;
    job.SetPathsBelow(root);
    job.modelPath = platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d");
    platform::MakeDirs(platform::DirPart(job.packagePath));
    for (auto _ : state) {
        colexport::SceneConverter converter;
        converter.setHostValues(0, 4, 0);
        converter.setTempFolder(root);
        converter.ConvertPackage(job);
        if (!job.converted)
            state.SkipWithError("the sample room did not convert");
    }
    platform::RemoveAll(root);
}
BENCHMARK(BM_ConvertSampleRoom)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
