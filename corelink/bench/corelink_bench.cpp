// The catalogue at the size of a full installation: 20,000 part models in 100 category
// folders. Measures the first VD_UpdateDB (every row written), an update with nothing changed
// (the one before every search), and VD_FindDB with one and with three words; and the refresh of
// PopInfo from a popularity file of 50,000 lines served on 127.0.0.1.
#include <corelink/Corelink.h>

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <qtforms/RunModal.h>
#include <standins/http_server.h>

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <zlib.h>

namespace {

constexpr int kFolders = 100;
constexpr int kPerFolder = 200;

// Shared by all the benchmarks: the paths of the scratch installation and the library's functions,
// looked up by name at run time. decltype takes each signature from the header without needing the
// function at link time.
struct Library {
    std::string data;
    std::string database;
    platform::HMODULE lib = nullptr;
    decltype(&VD_Init) init = nullptr;
    decltype(&VD_UpdateDB) update = nullptr;
    decltype(&VD_FindDB) find = nullptr;
    decltype(&VD_FindDC) findDC = nullptr;
    decltype(&VD_Terminate) terminate = nullptr;
    decltype(&VD_UpdatePopularity) updatePopularity = nullptr;
};

// Builds one part model with a block of texts attached, saves it and returns the bytes of the
// file, so that the engine runs once and the 20,000 models are plain copies.
std::string Model(const std::string& scratch) {
    Kxi_Initialize();
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(part, "part");
    std::string body;
    const char* texts[15] = {"シリーズA", "ソファ", "ベージュ", "", "", "", "", "布張り",
                             "ウッド", "モダン", "Karimoku", "リビングソファ", "KS-100",
                             "120000", "三人掛け"};
    // Each text is written as a 4-byte length, its bytes and a zero. An empty text still takes its
    // place, with length 1 and the lone zero, so the later texts keep their positions.
    for (const char* t : texts) {
        const std::string cp = acp::Encode(t);
        // The length includes the closing zero: a text of 6 encoded bytes gets n = 7 and adds 11
        // bytes to the body.
        const uint32_t n = uint32_t(cp.size() + 1);
        body.append(reinterpret_cast<const char*>(&n), 4);
        body += cp;
        body += '\0';
    }
    // The total covers the two 4-byte fields in front of the body as well, hence the 8.
    const uint32_t version = 1, total = uint32_t(body.size() + 8);
    std::string block(reinterpret_cast<const char*>(&version), 4);
    block.append(reinterpret_cast<const char*>(&total), 4);
    block += body;
    Kxi_SetPartsExtendBlockDataEx(part, 321, block.data(), int32_t(block.size()));
    Kxi_SaveFile(part, scratch.c_str(), "", 0, 0);
    Kxi_Terminate();
    std::ifstream f(scratch, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

Library& TheLibrary() {
    // The set-up runs once, on the first call. The benchmarks call this function before their
    // timing loop, so writing the models is not measured.
    static Library l = [] {
        Library x;
        // A writable array, because mkdtemp replaces the X letters in place.
        char tmpl[] = "/tmp/corelink-bench-XXXXXX";
        const std::string root = mkdtemp(tmpl);
        // Set before the first registry call below, so that the settings of the run belong to the
        // scratch folder.
        setenv("TL_REGISTRY_DIR", root.c_str(), 1);
        x.data = root + "/data";
        x.database = x.data + "/PARTS/index.mdb";
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               x.data);
        const std::string bytes = Model(root + "/model.k3d");
        // Folder names run from 10CAT0 to 109CAT99. Each folder is made before its files, since an
        // ofstream does not create folders.
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder =
                x.data + "/PARTS/ZORE/" + std::to_string(10 + f) + "CAT" + std::to_string(f) + "/";
            platform::MakeDirs(folder);
            for (int i = 0; i < kPerFolder; ++i)
                std::ofstream(folder + "P" + std::to_string(i) + ".K3D", std::ios::binary) << bytes;
        }
        x.lib = platform::LoadLibrary("Corelink.dll");
        x.init = platform::GetProc<decltype(&VD_Init)>(x.lib, "VD_Init");
        x.update = platform::GetProc<decltype(&VD_UpdateDB)>(x.lib, "VD_UpdateDB");
        x.find = platform::GetProc<decltype(&VD_FindDB)>(x.lib, "VD_FindDB");
        x.findDC = platform::GetProc<decltype(&VD_FindDC)>(x.lib, "VD_FindDC");
        x.terminate = platform::GetProc<decltype(&VD_Terminate)>(x.lib, "VD_Terminate");
        x.updatePopularity =
            platform::GetProc<decltype(&VD_UpdatePopularity)>(x.lib, "VD_UpdatePopularity");
        // Called last, when the models are on disk and CommonDataDir is in the registry.
        x.init("258", x.database.c_str(), 0);
        return x;
    }();
    return l;
}

void BM_UpdateDB_FirstRun(benchmark::State& state) {
    Library& l = TheLibrary();
    for (auto _ : state) {
        state.PauseTiming();
        // Without its database file the update has to write every row again. The removal happens
        // while the clock is stopped.
        std::remove(l.database.c_str());
        state.ResumeTiming();
        benchmark::DoNotOptimize(l.update((l.data + "/PARTS/").c_str(), 0));
        l.findDC("", 0, 0); // ends the progress window
    }
    state.counters["items"] = kFolders * kPerFolder;
}
// The count is fixed, or the benchmark library would choose its own number of these long runs.
BENCHMARK(BM_UpdateDB_FirstRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UpdateDB_NothingChanged(benchmark::State& state) {
    Library& l = TheLibrary();
    // This untimed update brings the catalogue up to date first, so the loop finds nothing changed
    // even when this benchmark is run alone.
    l.update((l.data + "/PARTS/").c_str(), 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.update((l.data + "/PARTS/").c_str(), 0));
        l.findDC("", 0, 0);
    }
}
BENCHMARK(BM_UpdateDB_NothingChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

// Common body of the search benchmarks. Each round updates the catalogue with the clock stopped,
// then times the search together with the findDC call that ends its progress window.
void Find(benchmark::State& state, const char* keyword) {
    Library& l = TheLibrary();
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.update((l.data + "/PARTS/").c_str(), 0);
        state.ResumeTiming();
        hits = l.find(keyword, (l.data + "/PARTS/ZORE/").c_str(), 0, 1);
        l.findDC("", 0, 0);
    }
    // The counter shows the result of the last round. As the models are copies of one file, their
    // texts either all match a keyword or none do.
    state.counters["hits"] = hits;
}

void BM_FindDB_OneWord(benchmark::State& state) {
    Find(state, "ソファ");
}
BENCHMARK(BM_FindDB_OneWord)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindDB_ThreeWords(benchmark::State& state) {
    // Two of the words are spelled differently from the model's texts: one in lower case instead
    // of with a capital, one in hiragana instead of katakana.
    Find(state, "karimoku モダン べーじゅ");
}
BENCHMARK(BM_FindDB_ThreeWords)->Unit(benchmark::kMillisecond)->Iterations(5);

// 50,000 names, every tenth a left version whose right version is listed too.
std::string PopularityFile(const std::string& scratch) {
    // The file is a line with the count, then one "name,number" line for each part, then EOD.
    std::string text = "50000\n";
    // Of every ten lines the first two form a pair: i = 10 and 11 both have pair 5 and give
    // PAIR5L.K3D,10 and PAIR5R.K3D,11. The numbers repeat from 0 to 976.
    for (int i = 0; i < 50000; ++i) {
        const int pair = i / 2;
        if (i % 10 < 2)
            text += "PAIR" + std::to_string(pair) + (i % 2 ? "R" : "L") + ".K3D," +
                    std::to_string(i % 977) + "\n";
        else
            text += "PART" + std::to_string(i) + ".K3D," + std::to_string(i % 977) + "\n";
    }
    text += "EOD\n";
    gzFile f = gzopen(scratch.c_str(), "wb");
    gzwrite(f, text.data(), unsigned(text.size()));
    // Closing writes the rest of the compressed data, so it must come before the file is read
    // back. The plain stream then returns the bytes still compressed, as the server has to send
    // them.
    gzclose(f);
    std::ifstream in(scratch, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_UpdatePopularity_50000Lines(benchmark::State& state) {
    Library& l = TheLibrary();
    // Static, so the server and its port last when the benchmark library calls this function more
    // than once.
    static standins::HttpServer service;
    service.On("GET", "/p_info/data/pop.csv.gz",
               standins::Reply::Text(PopularityFile(l.data + "/made.gz")));
    const std::string key = "Software\\Vardello\\3D Tessalux";
    // Sends the request to the local server instead of a real host.
    platform::RegSetString(platform::HKEY_CURRENT_USER, key + "\\Online", "DataCenterHost",
                           "127.0.0.1:" + std::to_string(service.port()));
    platform::RegSetDword(platform::HKEY_CURRENT_USER, key + "\\Environment",
                          "UploadConfirmation", 1);
    platform::RegSetDword(platform::HKEY_CURRENT_USER, key + "\\Environment", "UploadPopularity",
                          1);
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the recorded download time with the clock stopped, so that every round starts as
        // if nothing had been downloaded yet.
        platform::RegSetString(platform::HKEY_CURRENT_USER, key + "\\Environment",
                               "DownloadDateTime", "");
        state.ResumeTiming();
        benchmark::DoNotOptimize(l.updatePopularity(0));
    }
    state.counters["lines"] = 50000;
}
BENCHMARK(BM_UpdatePopularity_50000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already chosen in the environment. QApplication reads
    // the variable when it is constructed, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The data-center login that follows each catalogue search is declined: that is what ends
    // the search's progress window here.
    ui::SetModalPresenter([](QDialog&) { return 2; });
    // Takes the benchmark options out of the argument list, after QApplication has taken its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the last benchmark and while the application object still exists. If no benchmark
    // was selected, this call first builds the whole library.
    TheLibrary().terminate();
    benchmark::Shutdown();
    return 0;
}
