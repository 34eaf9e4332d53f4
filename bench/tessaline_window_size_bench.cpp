// The real program's window by the size of its model: started offscreen on the furnished room of
// the engine's benchmarks, its spheres made finer (argument: sphere divisions; 32, 46 and 80 make
// 477,660, 995,100 and 3,035,100 triangles), timed from the start of the process until its main
// window has first shown the model (the program's first-paint mark), and measured then:
// "resident_MB" the window's resident memory, "bytes_per_triangle" what it holds over the window
// on the sample room (argument 0, run first), divided by the triangles. The program is ended after
// each start, untimed; starts after the first find the file in the page cache.
#include "../platform/kx3d/bench/furnished_room.h"

#include <kx3d/kx3d.h>
#include <kx3d/kx3d_files.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

double g_sampleResident = 0; // bytes of the window on the sample room

// The VmRSS line of a process, in bytes; 0 when it cannot be read.
double ResidentOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) * 1024;
    return 0;
}

// The room file of these divisions, saved once per run.
const std::string& RoomFile(int divisions) {
    static std::map<int, std::string> files;
    std::string& path = files[divisions];
    if (path.empty()) {
        const std::string p = tltest::SandboxDir() + "/room_" + std::to_string(divisions) + ".k3d";
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        BuildFurnishedRoom(divisions, 2 * divisions);
        if (Kxi_SaveFile(0, p.c_str(), "bench", 0, 0) == 0)
            path = p;
        Kxi_Terminate();
    }
    return path;
}

void BM_WindowOnRoom(benchmark::State& state) {
    const int divisions = (int)state.range(0);
    const std::string model = divisions ? RoomFile(divisions) : std::string(TL_SAMPLE_MODEL);
    if (model.empty()) {
        state.SkipWithError("the room could not be saved");
        return;
    }
    const std::string mark = tltest::SandboxDir() + "/window_painted";
    const std::string answers = tltest::SandboxDir() + "/window_answers.json";
    if (FILE* f = std::fopen(answers.c_str(), "w")) {
        std::fputs("[]", f); // no box may come up: the program ends on the first one
        std::fclose(f);
    }
    setenv("TL_FIRST_PAINT_FILE", mark.c_str(), 1);
    setenv("TL_ANSWER_FILE", answers.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "ja_JP.UTF-8", 1); // the program asks for a Japanese locale
    unsetenv("LC_ALL");
    std::vector<std::string> args = {TL_TESSALINE, "/direct", model};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    double resident = 0;
    for (auto _ : state) {
        unlink(mark.c_str());
        pid_t child = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        // Polled every 2 ms, for at most two minutes, while the program runs.
        bool painted = false, ended = false;
        for (int i = 0; i < 60000 && !painted && !ended; ++i) {
            painted = access(mark.c_str(), F_OK) == 0;
            int status = 0;
            ended = !painted && waitpid(child, &status, WNOHANG) == child;
            if (!painted && !ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (painted)
            resident = ResidentOf(child);
        if (!ended) {
            kill(child, SIGTERM);
            int status = 0;
            waitpid(child, &status, 0);
        }
        if (!painted) {
            state.SkipWithError("the program ended or hung before its window was drawn");
            break;
        }
    }
    unsetenv("TL_FIRST_PAINT_FILE");
    state.counters["resident_MB"] = resident / 1e6;
    if (!divisions) {
        g_sampleResident = resident;
        return;
    }
    const double triangles = (double)FurnishedRoomTriangles(divisions, 2 * divisions);
    state.counters["triangles"] = triangles;
    if (g_sampleResident > 0)
        state.counters["bytes_per_triangle"] = (resident - g_sampleResident) / triangles;
}
BENCHMARK(BM_WindowOnRoom)
    ->Arg(0)
    ->Arg(32)
    ->Arg(46)
    ->Arg(80)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The suite's values, as run.sh writes them, into this process's own registry.
bool WriteSuiteValues() {
    const std::string cmd = std::string("bash '") + TL_SOURCE_DIR + "/scripts/suite-values.sh' '" +
                            TL_BUILD_DIR + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    if (!WriteSuiteValues())
        std::fprintf(stderr, "window size bench: the suite's values could not be written\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tltest::TearDownSandbox();
    return 0;
}
