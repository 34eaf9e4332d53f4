// The registry under load: listing the values of one large key, and eight writer processes with
// a lister beside them (throughput and how far the WAL grows).
#include "tlos/registry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// A registry folder of its own for each run.
std::string FreshRegistry() {
    char tmpl[] = "/tmp/tlregbench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir)
        std::abort();
    setenv("TL_REGISTRY_DIR", dir, 1);
    return dir;
}

void RemoveRegistry(const std::string& dir) {
    std::system(("rm -rf '" + dir + "'").c_str());
}

void Fill(const char* path, int count) {
    for (int i = 0; i < count; ++i)
        RegSetDword(HKEY_CURRENT_USER, path, "value" + std::to_string(i), i);
}

// Lists every value of a key of n values, name and data, as an export does.
void BM_ListValues(benchmark::State& state) {
    const std::string dir = FreshRegistry();
    const int n = static_cast<int>(state.range(0));
    Fill("Software\\Bench\\Many", n);
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, "Software\\Bench\\Many");
    for (auto _ : state) {
        int seen = 0;
        char name[64];
        BYTE data[16];
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
            if (RegEnumValue(key.get(), i, name, &nameSize, nullptr, &type, data, &dataSize) !=
                ERROR_SUCCESS)
                break;
            ++seen;
        }
        if (seen != n)
            state.SkipWithError("listing incomplete");
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    key.Close();
    RemoveRegistry(dir);
}
BENCHMARK(BM_ListValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Eight processes write their own values into one key while this one lists that key again and
// again. Reports writes per second across the writers and the WAL size at the end.
void BM_EightWritersAndLister(benchmark::State& state) {
    constexpr int kWriters = 8;
    const int perWriter = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = FreshRegistry();
        Fill("Software\\Bench\\Shared", 2000); // something to list from the start
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::vector<pid_t> kids;
        for (int w = 0; w < kWriters; ++w) {
            const pid_t pid = fork();
            if (pid == 0) {
                bool ok = true;
                for (int i = 0; i < perWriter; ++i)
                    ok &= RegSetDword(HKEY_CURRENT_USER, "Software\\Bench\\Shared",
                                      "w" + std::to_string(w) + "_" + std::to_string(i),
                                      i) == ERROR_SUCCESS;
                _exit(ok ? 0 : 1);
            }
            kids.push_back(pid);
        }
        int listings = 0, running = kWriters;
        bool failed = false;
        while (running > 0) {
            RegValueNames(HKEY_CURRENT_USER, "Software\\Bench\\Shared");
            ++listings;
            int status = 0;
            pid_t done;
            while (running > 0 && (done = waitpid(-1, &status, WNOHANG)) > 0) {
                --running;
                failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        struct stat st {};
        const double wal =
            stat((dir + "/registry.db-wal").c_str(), &st) == 0 ? double(st.st_size) : 0.0;
        if (failed)
            state.SkipWithError("a writer failed");
        if (RegValueNames(HKEY_CURRENT_USER, "Software\\Bench\\Shared").size() !=
            std::size_t(2000 + kWriters * perWriter))
            state.SkipWithError("writes lost");
        state.counters["writes_per_s"] = kWriters * perWriter / seconds;
        state.counters["listings"] = listings;
        state.counters["wal_MB"] = wal / (1 << 20);
        RemoveRegistry(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EightWritersAndLister)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
