// Importing a large registry file: the most heap the import holds at once, against the file's
// size (a counting allocator; the registry database's own cache is not counted).
#include "tlos/regfile.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

namespace {

std::atomic<long long> g_now{0}, g_peak{0};

void Count(long long change) {
    const long long now = g_now += change;
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// Each block carries its size ahead of it, so that a delete knows what it gives back.
void* operator new(std::size_t n) {
    auto* p = static_cast<std::size_t*>(std::malloc(n + sizeof(std::max_align_t)));
    if (!p)
        throw std::bad_alloc();
    *p = n;
    Count(static_cast<long long>(n));
    return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    auto* head = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    Count(-static_cast<long long>(*head));
    std::free(head);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// A file as an export writes it: keys of text values and of binary values in continued hex lines,
// about `bytes` long; in UTF-16LE behind its mark when asked.
std::string RegText(std::size_t bytes, bool utf16) {
    std::string text = "REGEDIT4\r\n\r\n";
    for (int key = 0; text.size() < bytes; ++key) {
        text += "[HKEY_CURRENT_USER\\Software\\Bench\\Import\\Key" + std::to_string(key) + "]\r\n";
        for (int v = 0; v < 8; ++v)
            text += "\"Text" + std::to_string(v) + "\"=\"" + std::string(900, char('a' + v)) +
                    "\"\r\n";
        text += "\"Count\"=dword:0000002a\r\n\"Blob\"=hex:";
        for (int b = 0; b < 2048; ++b)
            text += (b % 25 == 24 ? "2c,\\\r\n  " : "2c,");
        text += "2c\r\n\r\n";
    }
    if (!utf16)
        return text;
    std::string wide = "\xFF\xFE";
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

void BM_ImportRegFile(benchmark::State& state) {
    char dir[] = "/tmp/tlregfile-bench-XXXXXX";
    if (!mkdtemp(dir))
        std::abort();
    setenv("TL_REGISTRY_DIR", dir, 1);
    const std::string path = std::string(dir) + "/big.reg";
    std::size_t size = 0;
    {
        const std::string text = RegText(std::size_t(state.range(0)) << 20, state.range(1) != 0);
        size = text.size();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size())
            std::abort();
        std::fclose(f);
    }
    long long peak = 0;
    for (auto _ : state) {
        const long long before = g_now.load();
        g_peak = before;
        std::string error;
        if (!platform::ImportRegFile(path, &error))
            state.SkipWithError(error.c_str());
        peak = g_peak.load() - before;
    }
    state.counters["file_MB"] = double(size) / (1 << 20);
    state.counters["peak_heap_MB"] = double(peak) / (1 << 20);
    state.counters["peak_per_file"] = double(peak) / double(size);
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}
// {file MB, UTF-16LE}
BENCHMARK(BM_ImportRegFile)
    ->Args({16, 0})
    ->Args({16, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
