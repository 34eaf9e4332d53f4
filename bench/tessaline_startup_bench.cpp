// Start-up to a drawn window: the real program started offscreen on a model, as `./run.sh --sample`
// starts it (the suite's values written into a registry of the benchmark's own), timed from the
// start of the process to the moment its main window has first shown every visible pane with the
// engine's picture of the model (the program's first-paint mark, TL_FIRST_PAINT_FILE). Argument 0
// the sample room of the program folder; 1 the furnished room of the engine's benchmarks (about
// 477,000 triangles in 245 shapes), saved once as a model file. The program is ended after each
// start, untimed; every start after the first finds its settings and the file in the page cache.
// The second argument 1 starts the program named by TL_STARTUP_COMPARE instead (another build of
// it, beside its own libraries), so that two builds are measured in one run, their rounds
// interleaved with --benchmark_enable_random_interleaving.
#include "../platform/kx3d/bench/furnished_room.h"

#include <kx3d/kx3d.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string g_furnished; // the furnished room's model file

// Waits until the file named `name` in `dir` has been written and closed, or the child has ended,
// or 120 s have passed; true when the file came.
bool WaitForMark(int inotifyFd, const std::string& dir, const std::string& name, pid_t child) {
    for (int waited = 0; waited < 1200; ++waited) {
        if (access((dir + "/" + name).c_str(), F_OK) == 0)
            return true;
        pollfd p{inotifyFd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            alignas(inotify_event) char buf[4096];
            const ssize_t n = read(inotifyFd, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len && name == e->name)
                    return true;
                at += sizeof(inotify_event) + e->len;
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return access((dir + "/" + name).c_str(), F_OK) == 0;
    }
    return false;
}

void BM_StartToDrawnWindow(benchmark::State& state) {
    const std::string model = state.range(0) == 0 ? TL_SAMPLE_MODEL : g_furnished;
    const char* other = std::getenv("TL_STARTUP_COMPARE");
    if (state.range(1) == 1 && !(other && *other)) {
        state.SkipWithError("TL_STARTUP_COMPARE names no program");
        return;
    }
    if (model.empty()) {
        state.SkipWithError("the furnished room could not be saved");
        return;
    }
    const std::string dir = tltest::SandboxDir() + "/marks";
    mkdir(dir.c_str(), 0700);
    const std::string mark = "painted";
    const std::string markPath = dir + "/" + mark;
    const std::string answers = tltest::SandboxDir() + "/answers.json";
    if (FILE* f = std::fopen(answers.c_str(), "w")) {
        std::fputs("[]", f); // no box may come up: the program ends on the first one
        std::fclose(f);
    }
    setenv("TL_FIRST_PAINT_FILE", markPath.c_str(), 1);
    setenv("TL_ANSWER_FILE", answers.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program asks for a Japanese locale.
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    std::vector<std::string> args = {state.range(1) == 1 ? other : TL_TESSALINE, "/direct", model};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        unlink(markPath.c_str());
        char drain[4096];
        while (read(fd, drain, sizeof drain) > 0) {
        }
        pid_t child = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        const bool painted = WaitForMark(fd, dir, mark, child);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (!painted) {
            state.SkipWithError("the program ended or hung before its window was drawn");
            break;
        }
    }
    close(fd);
    unsetenv("TL_FIRST_PAINT_FILE");
}
BENCHMARK(BM_StartToDrawnWindow)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The suite's values, as run.sh writes them, into this process's own registry.
bool WriteSuiteValues() {
    const std::string cmd = std::string("bash '") + TL_SOURCE_DIR + "/scripts/suite-values.sh' '" +
                            TL_BUILD_DIR + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string SaveFurnishedRoom() {
    const std::string path = tltest::SandboxDir() + "/furnished_room.k3d";
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    const bool ok = Kxi_SaveFile(0, path.c_str(), "bench", 0, 0) == 0;
    Kxi_Terminate();
    return ok ? path : std::string();
}

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    if (!WriteSuiteValues())
        std::fprintf(stderr, "startup bench: the suite's values could not be written\n");
    g_furnished = SaveFurnishedRoom();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tltest::TearDownSandbox();
    return 0;
}
