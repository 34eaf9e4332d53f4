/*
 * Spawns programs as child processes, times one of them from its spawn until a mark file appears,
 * and sets up what those children see. Settings travel through this process's own environment: the
 * display and the preparation step change it with setenv, and each spawn passes environ on, so
 * both must run before the start that depends on them. The timed start watches the mark's
 * directory, offers a file operand to the program again and again until it is taken, then reads
 * the child's CPU time and reaps it. Children started here are waited for, so none stays behind as
 * a zombie.
 */
#include "program_start.h"

#include <tltest/sandbox.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bench {
namespace {

bool ProgramOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // A missing colon gives npos, which min clamps to the length, so the last directory is tried
    // too: for "/usr/bin:/bin" the starts are 0 and 9, and 14 passes the length 13 and ends the
    // loop.
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

// Reads another process's CPU clock, which exists only until that process is reaped; 0 stands for
// a clock that could not be read.
double CpuSecondsOf(pid_t pid) {
    clockid_t clock;
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return 0;
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// run.sh's hand-off of a file: whether the client's poke was taken.
bool HandOver(const std::string& file) {
    std::string client = TL_TLDDE, wait = "--wait", path = file;
    char* argv[] = {client.data(), wait.data(), path.data(), nullptr};
    // Its "no window serves yet" while the program starts is no news here.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return false;
    // Blocks until the client ends. Only a normal exit with status 0 counts as taken; any other
    // result makes the caller try again.
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The argument vector of `words` for a spawn, ended by a null; it points into `words`.
std::vector<char*> ArgvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& a : words)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// The file that run.sh would hand over: the operand that is no switch ("/" and a word).
std::string FileOperand(const std::vector<std::string>& args) {
    // Index 0 is the program itself. "/x" has no second slash and is passed over as a switch,
    // while "/tmp/a.k3d" and "a.k3d" both count as files.
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i].rfind('/', 0) != 0 || args[i].find('/', 1) != std::string::npos)
            return args[i];
    return {};
}

} // namespace

bool WriteSuiteValuesIntoSandbox() {
    const std::string file = tltest::SandboxDir() + "/suite.reg";
    // The script inherits this variable through system; it is removed afterwards so that programs
    // started later do not see it.
    setenv("TL_SUITE_VALUES_FILE", file.c_str(), 1);
    const std::string cmd = std::string("bash '") + TL_SOURCE_DIR + "/scripts/suite-values.sh' '" +
                            TL_BUILD_DIR + "' >/dev/null 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    unsetenv("TL_SUITE_VALUES_FILE");
    return ok;
}

OwnDisplay::OwnDisplay() {
    // Set first, so that each early return below leaves the programs drawing offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!ProgramOnPath("Xvfb"))
        return;
    int fds[2];
    // Close-on-exec keeps both ends out of the spawned server, except that the dup2 of the write
    // end onto itself clears the flag for that one descriptor.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv = ArgvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The display number comes back on the pipe's write end, kept open in the server alone.
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool spawned =
        posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, a server that dies early would never give end of file on the read
    // end, and the loop below would sit out its timeout.
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd p{fds[0], POLLIN, 0};
    // Reads the number byte by byte up to the newline, waiting at most ten seconds for each byte.
    while (spawned && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!spawned)
        return;
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    // Set only once the display number is known, so a positive pid_ means a running server that
    // the destructor has to end.
    pid_ = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

OwnDisplay::~OwnDisplay() {
    // The guard matters beyond tidiness: kill with pid -1 would signal every process this user may
    // signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    unsetenv("DISPLAY");
}

void PrepareProgramEnvironment(const std::string& markPath) {
    const std::string answers = tltest::SandboxDir() + "/answers.json";
    if (FILE* f = std::fopen(answers.c_str(), "w")) {
        std::fputs("[]", f);
        std::fclose(f);
    }
    setenv("TL_FIRST_PAINT_FILE", markPath.c_str(), 1);
    setenv("TL_ANSWER_FILE", answers.c_str(), 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_ALL would override the LANG set above.
    unsetenv("LC_ALL");
}

// Each inner list needs at least one word, its program, as ProgramList ensures. A program that
// cannot be spawned is passed over.
void RunBetween(const std::vector<std::vector<std::string>>& programs, double seconds) {
    for (const std::vector<std::string>& args : programs) {
        std::vector<std::string> copy = args;
        std::vector<char*> argv = ArgvOf(copy);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0)
            continue;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        bool ended = false;
        // Looks every 10 ms. A successful waitpid has already reaped the child, so the kill below
        // is kept for one still running; a reaped pid may belong to another process.
        while (!(ended = waitpid(child, &status, WNOHANG) == child) &&
               std::chrono::steady_clock::now() < until)
            usleep(10000);
        if (!ended) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
}

std::vector<std::vector<std::string>> ProgramList(const std::string& list) {
    std::vector<std::vector<std::string>> programs(1);
    std::string word;
    // Runs one step past the end with a made-up ';' to flush the last word. "a b; ;c" gives {a, b}
    // and {c}: an empty stretch adds no program, and an empty list gives none.
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ';';
        if (c == ' ' || c == ';') {
            if (!word.empty())
                programs.back().push_back(word);
            word.clear();
            if (c == ';' && !programs.back().empty())
                programs.emplace_back();
        } else {
            word += c;
        }
    }
    if (programs.back().empty())
        programs.pop_back();
    return programs;
}

StartResult StartUntilMark(const std::vector<std::string>& args, const std::string& markPath,
                           const std::function<void(pid_t)>& whilePainted) {
    StartResult r;
    const size_t slash = markPath.rfind('/');
    const std::string dir = markPath.substr(0, slash), name = markPath.substr(slash + 1);
    // A mark left by an earlier start would otherwise count as this one's.
    unlink(markPath.c_str());
    // The watch is in place before the spawn, so a mark written at once is not missed.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(watch, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    std::vector<std::string> copy = args;
    std::vector<char*> argv = ArgvOf(copy);
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        close(watch);
        return r;
    }
    r.started = true;
    bool ended = false;
    const std::string file = FileOperand(args);
    bool handed = file.empty();
    // Up to 1200 rounds of at most 100 ms polling, about two minutes; other events in the
    // directory shorten a round, and hand-offs lengthen it.
    for (int waited = 0; waited < 1200 && !r.painted && !ended; ++waited) {
        if (!handed)
            handed = HandOver(file);
        r.painted = access(markPath.c_str(), F_OK) == 0;
        if (r.painted)
            break;
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            alignas(inotify_event) char buf[4096];
            const ssize_t n = read(watch, buf, sizeof buf);
            // Events vary in size: each header is followed by len bytes of name, so the step has
            // to add both.
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len && name == e->name)
                    r.painted = true;
                at += sizeof(inotify_event) + e->len;
            }
        }
        int status = 0;
        // Not asked once the mark is seen, since reaping the child here would take away the pid
        // that the CPU reading and whilePainted need.
        ended = !r.painted && waitpid(child, &status, WNOHANG) == child;
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(watch);
    if (!ended) {
        // Read before whilePainted and the kill, so that neither adds to the figure. A program
        // that ended by itself keeps 0.
        r.cpuSeconds = CpuSecondsOf(child);
        if (r.painted && whilePainted)
            whilePainted(child);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return r;
}

} // namespace bench
