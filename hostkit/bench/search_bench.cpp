// The parts search walk over 20,000 generated files, half of them models whose text attributes
// the engine reads when the name does not match.
#include "parts_search.h"

#include <kx3d/kx3d.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Built on the first call and reused after that: 100 folders, each with 100 models and 100 text
// files, make 100 * 100 * 2 = 20,000 files.
const std::string& Tree() {
    static const std::string root = [] {
        char pattern[] = "/tmp/hostkit-search-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        Kxi_Initialize();
        const int32_t p = Kxi_CreateChildParts(0);
        Kxi_SetPartsName(p, "Oak cabinet");
        // The master model lies beside tree/, not in it, so the walk never meets it.
        const std::string model = dir + "/model.k3d";
        Kxi_SaveFile(p, model.c_str(), "ダイニング 収納", 0, 0);
        Kxi_Terminate();
        for (int f = 0; f < 100; ++f) {
            const std::string folder = dir + "/tree/group" + std::to_string(f);
            fs::create_directories(folder);
            for (int i = 0; i < 100; ++i) {
                const std::string n = folder + "/part" + std::to_string(i);
                fs::copy_file(model, n + ".k3d");
                std::ofstream(n + ".txt") << "notes";
            }
        }
        // The exit handler is registered while root is still being initialised, so it runs after
        // root's destruction; a lambda for atexit can't capture dir either.
        static const std::string* made = new std::string(dir); // outlives the static root
        std::atexit([] { fs::remove_all(*made); });
        return dir + "/tree/";
    }();
    return root;
}

void BM_PartsSearchWalk(benchmark::State& state) {
    // Fetched before the loop, so building the files isn't timed.
    const std::string& root = Tree();
    for (auto _ : state) {
        hostkit::PartsSearch search;
        // The models' text holds the first word in full-width kana; the second is in neither that
        // text nor the file names.
        search.words = hostkit::SplitSearchList(hostkit::NormalizeSearchText("ﾀﾞｲﾆﾝｸﾞ ﾃﾞｽｸ"));
        search.fileTypes = {".k3d"};
        search.readAttributes = &Kxi_GetFileAttribute;
        int updates = 0;
        search.Walk(root, [&] { ++updates; });
        benchmark::DoNotOptimize(updates);
        // Overwritten on each pass, so it reports the last walk, not a sum.
        state.counters["searched"] = double(search.searched.load());
    }
}
BENCHMARK(BM_PartsSearchWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
