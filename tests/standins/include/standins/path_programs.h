// Stand-ins for outside programs: small shell scripts in a fresh folder put first on PATH. Each
// records its arguments and does what the test asks (print a text, write files, exit with a
// code). The folder leaves PATH and is removed when the object is destroyed. PATH is changed for
// the whole process, so make it before the test starts threads that run programs.
#pragma once

#include <string>
#include <vector>

namespace standins {

struct StandinProgram {
    std::string stdoutText;
    int exitCode = 0;
    // Files it writes: to the path in argument `argIndex` (1-based), or to `path` when argIndex
    // is 0. When one cannot be written the program exits with 97.
    struct Output {
        int argIndex = 0;
        std::string path;
        std::string content;
    };
    std::vector<Output> outputs;
};

class PathPrograms {
public:
    PathPrograms();
    ~PathPrograms(); // PATH as it was, folder removed
    PathPrograms(const PathPrograms&) = delete;
    PathPrograms& operator=(const PathPrograms&) = delete;

    bool ok() const { return !dir_.empty(); }
    const std::string& dir() const { return dir_; }

    // Installs (or replaces) the program `name`; false when it cannot be written.
    bool Add(const std::string& name, const StandinProgram& program = {});
    // The argument lists of every run of `name` so far, oldest first.
    std::vector<std::vector<std::string>> Calls(const std::string& name) const;

private:
    std::string dir_;
    std::string oldPath_;
    bool hadPath_ = false;
};

} // namespace standins
