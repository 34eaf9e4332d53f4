// What the benchmarks that start the real program share: the suite's values written into the
// benchmark's own sandbox (never into the build tree it measures), an X server of its own, as a
// user's desktop shows the window, and one start of a program timed to its first-paint mark.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The suite's values, as run.sh writes them, into this process's own registry; the REGEDIT4 text
// goes into the sandbox. False when they could not be written.
bool WriteSuiteValuesIntoSandbox();

// An X server for the programs this process starts: Xvfb on a display of its own, named in
// DISPLAY with QT_QPA_PLATFORM=xcb while it lives. Without Xvfb on the machine the programs draw
// offscreen, and `Shown()` says so.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    bool Shown() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The environment a started program gets: the Japanese locale it asks for, no box allowed
// (the answer file is empty, so the program ends on the first one) and the first-paint mark.
void PrepareProgramEnvironment(const std::string& markPath);

struct StartResult {
    bool started = false;
    bool painted = false;   // the mark came before the program ended or two minutes passed
    double wallSeconds = 0; // from the spawn to the mark
    double cpuSeconds = 0;  // the program's CPU over all its threads, from its start to the mark
};

// Starts `argv` and waits for the file `markPath`; `whilePainted` runs with the program's pid
// right after the mark came. The program is then ended with SIGTERM and reaped, untimed. A file
// named in `argv` is handed to the window as run.sh hands it (tldde, again until a window takes
// it); the program marks the first paint with that file open.
StartResult StartUntilMark(const std::vector<std::string>& argv, const std::string& markPath,
                           const std::function<void(pid_t)>& whilePainted = {});

// Runs each of `programs` in turn, untimed, as a user's other programs start between two starts
// of this one: each until it ends or `seconds` have passed, when it is ended with SIGTERM and
// reaped. The programs' output goes to /dev/null.
void RunBetween(const std::vector<std::vector<std::string>>& programs, double seconds);

// The programs a list names: programs apart by ';', a program's words apart by spaces.
std::vector<std::vector<std::string>> ProgramList(const std::string& list);

} // namespace bench
