// Filling the own open dialog's thumbnail grid from a folder of 2,000 model files: listing,
// sorting, reading each leading picture and scaling it to the large thumbnail edge.
#include "fixtures.h"

#include "dlgkit/CDlgkitpreDlg.h"
#include "dlgkit/CThumbnailView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {
QString& Folder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QString first = dir.path() + "/model0000.k3d";
        if (!dlgtest::MakeModel(first, "ベンチ", 160, 120))
            return false;
        const std::string bytes = dlgtest::Slurp(first);
        for (int i = 1; i < 2000; ++i)
            dlgtest::Spit(dir.path() + QString::asprintf("/model%04d.k3d", i), bytes);
        return true;
    }();
    static QString path = made ? dir.path() : QString();
    return path;
}
} // namespace

static void BM_FillThumbnailGrid(benchmark::State& state) {
    const QString folder = Folder();
    if (folder.isEmpty()) {
        state.SkipWithError("no model files");
        return;
    }
    for (auto _ : state) {
        dlgkit::CThumbnailView view;
        QStringList paths;
        dlgkit::CFileItemList items = dlgkit::CollectModelFiles(folder);
        dlgkit::SortFileItems(items);
        dlgkit::AddThumbnails(view, items, dlgkit::ThumbnailEdge(2), paths, false);
        benchmark::DoNotOptimize(view.GetCount());
        if (view.GetCount() != 2000)
            state.SkipWithError("not every file listed");
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FillThumbnailGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
