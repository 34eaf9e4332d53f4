// What saving and loading a model file costs, the CRC-32 of every chunk included, and what the
// CRC-32 alone costs on the same number of bytes. The save a user makes (over the file of an
// earlier session, out of the cache) is measured against an atomic replace of the same bytes:
// compare BM_SaveOverExistingRoom with BM_AtomicReplaceOfRoomBytes of the same folder, in
// alternated repetitions (--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true).
// The second argument of both is how many other files share the folder: a save costs the same
// beside 20,000 of them. What a user meets first, in a program that has done nothing else yet
// (BM_FirstOpenAgainstRead, BM_FirstSaveAfterOpening, BM_FirstSaveAfterBuilding), runs in fresh
// processes against its baseline in the same run.
#include "furnished_room.h"
#include "grid_models.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_files.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string PathFor(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

// `name` in a folder of its own holding `others` other files besides, made once.
std::string PathAmong(int others, const char* name) {
    if (others == 0)
        return PathFor(name);
    const std::string folder = PathFor("bench_folder_") + std::to_string(others);
    std::error_code ec;
    if (std::filesystem::create_directory(folder, ec))
        for (int i = 0; i < others; ++i) {
            const int fd = ::open((folder + "/other-" + std::to_string(i) + ".k3d").c_str(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    return folder + "/" + name;
}

// n parts, each a fine sphere, so that the file is mostly mesh data as a furnished room's is
// (40 make about 17 MB).
void BuildScene(int parts) {
    Kxi_Initialize();
    float a = 90, b = -90, c = 0, d = 360;
    for (int i = 0; i < parts; ++i) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        Kxi_SetSphereParameter(m, s, 32, 64, &a, &b, &c, &d, 1);
    }
}

// Writes all of `bytes` to an open file; false when a write fails.
bool WriteAll(int fd, const std::vector<char>& bytes) {
    size_t at = 0;
    while (fd >= 0 && at < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            return false;
        at += (size_t)n;
    }
    return fd >= 0;
}

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : (int64_t)n;
}

void BM_SaveModelFile(benchmark::State& state) {
    BuildScene((int)state.range(0));
    const std::string path = PathFor("bench_save.k3d");
    for (auto _ : state)
        if (Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) != 0)
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    std::remove(path.c_str());
    Kxi_Terminate();
}
BENCHMARK(BM_SaveModelFile)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_LoadModelFile(benchmark::State& state) {
    BuildScene((int)state.range(0));
    const std::string path = PathFor("bench_load.k3d");
    Kxi_SaveFile(0, path.c_str(), "bench", 0, 0);
    for (auto _ : state)
        if (Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr) != 0)
            state.SkipWithError("load failed");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    std::remove(path.c_str());
    Kxi_Terminate();
}
BENCHMARK(BM_LoadModelFile)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_SaveFurnishedRoom(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    const std::string path = PathFor("bench_room_save.k3d");
    for (auto _ : state)
        if (Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) != 0)
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.counters["MB"] = double(FileSize(path)) / 1e6;
    std::remove(path.c_str());
    Kxi_Terminate();
}
BENCHMARK(BM_SaveFurnishedRoom)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFurnishedRoom(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    const std::string path = PathFor("bench_room_load.k3d");
    Kxi_SaveFile(0, path.c_str(), "bench", 0, 0);
    for (auto _ : state)
        if (Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr) != 0)
            state.SkipWithError("load failed");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    std::remove(path.c_str());
    Kxi_Terminate();
}
BENCHMARK(BM_LoadFurnishedRoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// Puts `bytes` at `path` as a file on disk whose pages are out of the cache, as the file of an
// earlier session is when the user saves over it.
bool PlaceColdFile(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return ok;
}

std::vector<char> RoomFileBytes(const std::string& path) {
    Kxi_SaveFile(0, path.c_str(), "bench", 0, 0);
    std::vector<char> bytes((size_t)FileSize(path));
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
            bytes.clear();
        std::fclose(f);
    }
    return bytes;
}

// Ctrl+S as a user makes it: the room saved over its own file of an earlier session, which is
// on disk and out of the cache, right after an edit (a piece of furniture moved). Argument 0:
// nothing has looked at the scene since the edit, so the save walks every vertex for the header's
// box; 1: the panes have drawn the edit first (their cameras' fit walks the visible scene, as a
// pane's draw does), which is the save a user makes after seeing the change. The second: the
// other files in the folder.
void BM_SaveOverExistingRoom(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    const std::string path = PathAmong((int)state.range(1), "bench_room_over.k3d");
    const std::vector<char> earlier = RoomFileBytes(path);
    const int32_t piece = Kxi_GetChildPartsIndex(0, 5);
    KxVec3 pos, rot, size;
    Kxi_GetPartsOffset(piece, &pos, &rot, &size);
    const bool drawn = state.range(0) != 0;
    float step = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (!PlaceColdFile(path, earlier))
            state.SkipWithError("no earlier file");
        pos.x += step;
        step = -step;
        Kxi_SetPartsOffset(piece, &pos, &rot, &size);
        if (drawn)
            Kxi_ViewWholeOrthogonal(0);
        state.ResumeTiming();
        if (Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) != 0)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)earlier.size());
    state.counters["MB"] = double(earlier.size()) / 1e6;
    std::remove(path.c_str());
    Kxi_Terminate();
}
BENCHMARK(BM_SaveOverExistingRoom)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 20000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bytes to the temporary `temp` beside `path`, synced, renamed over it, the folder synced.
bool AtomicReplace(const std::string& path, const std::vector<char>& bytes,
                   const std::string& temp) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
                    std::rename(temp.c_str(), path.c_str()) == 0;
    if (fd >= 0)
        ::close(fd);
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return ok;
}

// Its baseline: the least a save that survives a crash and replaces the earlier file can cost.
// The same bytes, already serialised, go to a temporary beside the file, are synced, renamed
// over the earlier file (on disk, out of the cache) and the folder is synced. The argument: the
// other files in the folder.
void BM_AtomicReplaceOfRoomBytes(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    const std::string path = PathAmong((int)state.range(0), "bench_room_replace.k3d");
    const std::string temp =
        path.substr(0, path.find_last_of('/')) + "/.bench_room_replace.k3d.tmp";
    const std::vector<char> bytes = RoomFileBytes(path);
    Kxi_Terminate();
    for (auto _ : state) {
        state.PauseTiming();
        if (!PlaceColdFile(path, bytes))
            state.SkipWithError("no earlier file");
        state.ResumeTiming();
        if (!AtomicReplace(path, bytes, temp))
            state.SkipWithError("replace failed");
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
    std::remove(path.c_str());
    std::remove(temp.c_str());
}
BENCHMARK(BM_AtomicReplaceOfRoomBytes)
    ->Arg(0)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Crc32(benchmark::State& state) {
    std::vector<unsigned char> bytes((size_t)state.range(0), 0x5a);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes.data(), (uInt)bytes.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc32)->Arg(16 << 20);

// ---- rounds in fresh processes ----
//
// What a user meets first: the first open of a program that has opened nothing yet, the first
// save after opening a file, after building a model or after importing one. Each round runs in a
// process of its own, started from this program's file, and reports the wall and all-thread CPU
// seconds of its timed part. Each benchmark alternates its rounds with the rounds of its baseline
// (which goes first swaps every iteration), so both meet the same machine. The benchmark's time
// is the rounds' wall time; "ms" and "cpu ms" are the medians of their wall and all-thread CPU
// times, "base ms" and "base cpu ms" the baseline's, and "times ..." the one median over the
// other. (The CPU column is this process's, which only waits.)

struct RoundTime {
    double wall = -1, cpu = -1;
};

double CpuNow() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Times `timed` from here on, in wall and this process's CPU seconds.
template <class F> RoundTime Timed(F&& timed) {
    const double cpu = CpuNow();
    const auto start = std::chrono::steady_clock::now();
    if (!timed())
        return {};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            CpuNow() - cpu};
}

// The file at `path` read whole into `size` bytes at `into`, or into `bytes` resized to it.
bool ReadWhole(const char* path, std::vector<char>& bytes, char* (*into)(size_t) = nullptr) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const size_t size = (size_t)st.st_size;
    if (!into)
        bytes.resize(size);
    char* at = into ? into(size) : bytes.data();
    size_t got = 0;
    for (ssize_t n = 1; at && got < size && n > 0; got += (size_t)n)
        n = ::read(fd, at + got, size - got);
    ::close(fd);
    return at && got == size;
}

// A 3D DXF of `faces` faces of 90 mm on a grid, as a drawing program writes them.
std::string DxfText(int faces) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < faces; ++i) {
        const int x = (i % 400) * 100, y = (i / 400) * 100;
        auto p = [&](int code, int v) {
            text += std::to_string(code) + "\n" + std::to_string(v) + "\n";
        };
        text += "0\n3DFACE\n8\n0\n";
        p(10, x), p(20, y), p(30, 0), p(11, x + 90), p(21, y), p(31, 0);
        p(12, x + 90), p(22, y + 90), p(32, (i % 7) * 10), p(13, x), p(23, y + 90), p(33, 0);
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}
constexpr int kDxfFaces = 400000;

// Builds the scene a round saves into the open session: the furnished room ("room"), the
// six-million-triangle rows of spheres ("6m"), the 20,000 boxes ("boxes"), or the faces of the DXF at `source` imported as a
// part ("dxf"), false when that failed.
bool BuildNamed(const std::string& model, const char* source) {
    if (model == "room")
        BuildFurnishedRoom();
    else if (model == "6m")
        kx3d_bench::BuildGridModel(3);
    else if (model == "boxes")
        kx3d_bench::BuildGridModel(0);
    else if (model == "dxf")
        return Kxi_DXFRead(source, 1, 1, 1, 0, 0) >= 0;
    else
        return false;
    return true;
}

// One round, `what` being
//   open            the engine started, then the file at `path` loaded;
//   read            the file at `path` read whole into memory just taken from the system;
//   save-opened     the file at `path` loaded, then saved over itself;
//   save-built      the model named by `source` built (or imported), then saved over `path`;
//   replace-opened, replace-built   as the two before, then instead of the save the bytes of
//                   `path` atomically written over it.
// A save and its replace meet the same process: the model is made the same way, and the bytes of
// `path` are read into memory by both before the clock starts (the system hands a process that
// has just built a large model its next pages more slowly, and a replace made in a process that
// had done nothing else would not meet that). Only what follows "then" is timed. The times go to
// the file descriptor `out`; the process then ends without tearing down, as the rounds are all it
// is for.
[[noreturn]] void FreshRound(const std::string& what, const char* path, const char* source,
                             int out) {
    RoundTime t;
    std::vector<char> bytes;
    if (what == "open") {
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        t = Timed([&] { return Kxi_LoadFile(-1, path, nullptr, 0, nullptr) >= 0; });
    } else if (what == "read") {
        // Into memory just taken from the system and never touched, as the open's arrays are.
        t = Timed([&] {
            return ReadWhole(path, bytes,
                             [](size_t n) { return static_cast<char*>(std::malloc(n)); });
        });
    } else if (const size_t dash = what.find('-'); dash != std::string::npos) {
        const std::string action = what.substr(0, dash), made = what.substr(dash + 1);
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        std::string model = source, dxf;
        if (const size_t colon = model.find(':'); colon != std::string::npos) {
            dxf = model.substr(colon + 1);
            model.resize(colon);
        }
        const bool ready = made == "opened" ? Kxi_LoadFile(-1, path, nullptr, 0, nullptr) >= 0
                                            : BuildNamed(model, dxf.c_str());
        if (ready && ReadWhole(path, bytes)) {
            if (action == "save")
                t = Timed([&] { return Kxi_SaveFile(0, path, "bench", 0, 3) == 0; });
            else if (action == "replace")
                t = Timed(
                    [&] { return AtomicReplace(path, bytes, PathFor(".bench_replace.tmp")); });
        }
    }
    const ssize_t written = ::write(out, &t, sizeof t);
    (void)written;
    ::_exit(t.wall >= 0 ? 0 : 1);
}

// One round of `what` in a process of its own; negative times when the round failed.
RoundTime RoundInFreshProcess(const char* what, const std::string& path,
                              const std::string& source = "-") {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    std::string self = "/proc/self/exe", flag = "--fresh-round", kind = what, file = path,
                from = source, fd = std::to_string(fds[1]);
    char* argv[] = {self.data(), flag.data(), kind.data(), file.data(),
                    from.data(), fd.data(),   nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
    pid_t child = 0;
    const bool spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    RoundTime t;
    if (spawned && ::read(fds[0], &t, sizeof t) != (ssize_t)sizeof t)
        t = {};
    ::close(fds[0]);
    if (spawned)
        ::waitpid(child, nullptr, 0);
    return t;
}

// The file's pages out of the page cache (its data synced first, so none are dirty); the share
// of them still in the cache afterwards, which is 0 where the system honours the advice.
double DropFromCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    double resident = 1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        if (void* map = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_SHARED, fd, 0);
            map != MAP_FAILED) {
            const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> in(((size_t)st.st_size + page - 1) / page);
            if (::mincore(map, (size_t)st.st_size, in.data()) == 0) {
                size_t n = 0;
                for (unsigned char c : in)
                    n += c & 1;
                resident = double(n) / double(in.size());
            }
            ::munmap(map, (size_t)st.st_size);
        }
    ::close(fd);
    return resident;
}

// The file a benchmark's rounds work on: `model` built (see BuildNamed) and saved, made once per
// run; the DXF of an import beside it.
struct RoundFile {
    std::string path, source;
};
const RoundFile& FileOf(const std::string& model) {
    static std::map<std::string, RoundFile> made;
    if (auto it = made.find(model); it != made.end())
        return it->second;
    RoundFile f{PathFor(("bench_round_" + model + ".k3d").c_str()), model};
    bool ok = true;
    if (model == "dxf") {
        const std::string dxf = PathFor("bench_round_import.dxf");
        const std::string text = DxfText(kDxfFaces);
        FILE* out = std::fopen(dxf.c_str(), "wb");
        ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (out)
            ok = std::fclose(out) == 0 && ok;
        f.source = "dxf:" + dxf;
    }
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    ok = ok && BuildNamed(model, f.source.substr(f.source.find(':') + 1).c_str()) &&
         Kxi_SaveFile(0, f.path.c_str(), "bench", 0, 3) == 0;
    Kxi_Terminate();
    if (!ok)
        f.path.clear();
    return made[model] = f;
}
void RemoveRoundFiles() {
    for (const char* name : {"bench_round_room.k3d", "bench_round_6m.k3d", "bench_round_dxf.k3d",
                             "bench_round_boxes.k3d",
                             "bench_round_import.dxf", ".bench_replace.tmp"})
        std::remove(PathFor(name).c_str());
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Rounds of `what` on `model`'s file against rounds of `baseline` on the same file, alternated.
// `cold`: the file dropped from the page cache before each round of either.
void AgainstBaseline(benchmark::State& state, const char* what, const char* baseline,
                     const std::string& model, bool cold, const char* ratioName) {
    const RoundFile& f = FileOf(model);
    if (f.path.empty()) {
        state.SkipWithError("the model could not be saved");
        return;
    }
    std::vector<double> wall, cpu, baseWall, baseCpu;
    double resident = 0;
    bool baseFirst = false;
    for (auto _ : state) {
        RoundTime mine, base;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isBase = (turn == 0) == baseFirst;
            if (cold)
                resident = std::max(resident, DropFromCache(f.path));
            (isBase ? base : mine) = RoundInFreshProcess(isBase ? baseline : what, f.path,
                                                         f.source);
        }
        baseFirst = !baseFirst;
        if (mine.wall < 0 || base.wall < 0) {
            state.SkipWithError("a round failed");
            break;
        }
        state.SetIterationTime(mine.wall);
        wall.push_back(mine.wall);
        cpu.push_back(mine.cpu);
        baseWall.push_back(base.wall);
        baseCpu.push_back(base.cpu);
    }
    if (wall.empty())
        return;
    state.counters["ms"] = Median(wall) * 1e3;
    state.counters["cpu ms"] = Median(cpu) * 1e3;
    state.counters["base ms"] = Median(baseWall) * 1e3;
    state.counters["base cpu ms"] = Median(baseCpu) * 1e3;
    state.counters[ratioName] = Median(wall) / Median(baseWall);
    // The goal holds in every round, not only in the median: the slowest round against the
    // baseline's median.
    state.counters["slowest ms"] = *std::max_element(wall.begin(), wall.end()) * 1e3;
    state.counters["slowest base ms"] = *std::max_element(baseWall.begin(), baseWall.end()) * 1e3;
    if (const char* each = std::getenv("KX3D_BENCH_ROUNDS"); each && *each)
        for (size_t i = 0; i < wall.size(); ++i)
            std::fprintf(stderr, "round %zu: %.1f ms (cpu %.1f) base %.1f ms (cpu %.1f)\n", i,
                         wall[i] * 1e3, cpu[i] * 1e3, baseWall[i] * 1e3, baseCpu[i] * 1e3);
    state.counters["MB"] = double(FileSize(f.path)) / 1e6;
    if (cold)
        state.counters["resident after drop"] = resident;
    state.SetBytesProcessed(state.iterations() * FileSize(f.path));
}

// A user's first open: the room's file opened in a fresh process against the same file only
// read, with the file in the page cache (argument 0) or dropped from it before each round (1).
void BM_FirstOpenAgainstRead(benchmark::State& state) {
    AgainstBaseline(state, "open", "read", "room", state.range(0) != 0, "times the read");
}
BENCHMARK(BM_FirstOpenAgainstRead)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// The first open of a model of many small parts: the 20,000 boxes, each a part of its own
// model, from the page cache, against the same file only read.
void BM_FirstOpenOfBoxParts(benchmark::State& state) {
    AgainstBaseline(state, "open", "read", "boxes", false, "times the read");
}
BENCHMARK(BM_FirstOpenOfBoxParts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The first save after opening the room's file, over that file, against an atomic replace of the
// same bytes over it after the same open.
void BM_FirstSaveAfterOpening(benchmark::State& state) {
    AgainstBaseline(state, "save-opened", "replace-opened", "room", false, "times the replace");
}
BENCHMARK(BM_FirstSaveAfterOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The first save after building a model: the furnished room (argument 0) and the rows of spheres
// of six million triangles (1), and after importing a DXF of 400,000 faces (2); over a file of
// the same bytes, against an atomic replace of them after the same build or import.
void BM_FirstSaveAfterBuilding(benchmark::State& state) {
    static const char* models[] = {"room", "6m", "dxf"};
    AgainstBaseline(state, "save-built", "replace-built", models[state.range(0)], false,
                    "times the replace");
}
BENCHMARK(BM_FirstSaveAfterBuilding)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(11);

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--fresh-round") == 0)
        FreshRound(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveRoundFiles();
    return 0;
}
