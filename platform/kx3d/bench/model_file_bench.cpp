// What saving and loading a model file costs, the CRC-32 of every chunk included, and what the
// CRC-32 alone costs on the same number of bytes. The save a user makes (over the file of an
// earlier session, out of the cache) is measured against an atomic replace of the same bytes:
// compare BM_SaveOverExistingRoom with BM_AtomicReplaceOfRoomBytes of the same folder, in
// alternated repetitions (--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true).
// The second argument of both is how many other files share the folder: a save costs the same
// beside 20,000 of them. A user's first open comes in a program that has opened nothing yet:
// BM_OpenInFreshProcess measures it in a process of its own for each round, against
// BM_ReadInFreshProcess, the same file only read into fresh memory, in the same kind of process.
#include "furnished_room.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_files.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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
    const std::string folder = std::filesystem::path(path).parent_path().string();
    for (auto _ : state) {
        state.PauseTiming();
        if (!PlaceColdFile(path, bytes))
            state.SkipWithError("no earlier file");
        state.ResumeTiming();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (!WriteAll(fd, bytes) || ::fsync(fd) != 0 ||
            std::rename(temp.c_str(), path.c_str()) != 0)
            state.SkipWithError("replace failed");
        if (fd >= 0)
            ::close(fd);
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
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

// The round of a fresh process: `what` is "open" (the engine started, then the file loaded, only
// the load timed) or "read" (the file read whole into memory just taken from the system). The
// seconds it took go to the file descriptor `out`; the process then ends without tearing down.
[[noreturn]] void FreshRound(const char* what, const char* path, int out) {
    double seconds = -1;
    if (std::strcmp(what, "open") == 0) {
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        const auto start = std::chrono::steady_clock::now();
        const int32_t rc = Kxi_LoadFile(-1, path, nullptr, 0, nullptr);
        if (rc >= 0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0) {
            char* bytes = static_cast<char*>(std::malloc((size_t)st.st_size));
            size_t got = 0;
            for (ssize_t n = 1; bytes && got < (size_t)st.st_size && n > 0; got += (size_t)n)
                n = ::read(fd, bytes + got, (size_t)st.st_size - got);
            if (bytes && got == (size_t)st.st_size)
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(bytes);
        }
    }
    const ssize_t written = ::write(out, &seconds, sizeof seconds);
    (void)written;
    ::_exit(seconds >= 0 ? 0 : 1);
}

// One round of `what` in a process of its own, started from this program's file; its seconds,
// or a negative value when the round failed.
double RoundInFreshProcess(const char* what, const std::string& path) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const std::string fd = std::to_string(fds[1]);
    std::string self = "/proc/self/exe", flag = "--fresh-round", kind = what, file = path;
    std::string outArg = fd;
    char* argv[] = {self.data(), flag.data(), kind.data(), file.data(), outArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
    pid_t child = 0;
    const bool spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    double seconds = -1;
    if (spawned && ::read(fds[0], &seconds, sizeof seconds) != (ssize_t)sizeof seconds)
        seconds = -1;
    ::close(fds[0]);
    if (spawned)
        ::waitpid(child, nullptr, 0);
    return seconds;
}

const std::string& FreshRoomFile() {
    static const std::string path = [] {
        const std::string p = PathFor("bench_room_fresh.k3d");
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        BuildFurnishedRoom();
        const bool ok = Kxi_SaveFile(0, p.c_str(), "bench", 0, 0) == 0;
        Kxi_Terminate();
        return ok ? p : std::string();
    }();
    return path;
}

void FreshRounds(benchmark::State& state, const char* what) {
    const std::string& path = FreshRoomFile();
    if (path.empty()) {
        state.SkipWithError("the room could not be saved");
        return;
    }
    for (auto _ : state) {
        const double seconds = RoundInFreshProcess(what, path);
        if (seconds < 0) {
            state.SkipWithError("the round failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_OpenInFreshProcess(benchmark::State& state) {
    FreshRounds(state, "open");
}
BENCHMARK(BM_OpenInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_ReadInFreshProcess(benchmark::State& state) {
    FreshRounds(state, "read");
}
BENCHMARK(BM_ReadInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--fresh-round") == 0)
        FreshRound(argv[2], argv[3], std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!FreshRoomFile().empty())
        std::remove(FreshRoomFile().c_str());
    return 0;
}
