#include "log.h"

#include "tlos/paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace rendrix {

namespace detail {
struct LogState {
    std::mutex mutex; // one message at a time, so lines of several threads never interleave
    std::string path;
    bool written = false;
};
LogState& Log() {
    static LogState state;
    return state;
}
} // namespace detail

namespace {
// Windows gives every user "TMP" and "TEMP" (its names ignore case); here the user's
// temporary folder stands where that one ends, never the folder the client was started in.
std::string WorkOutPath() {
    for (const char* name : {"kx3d_debug_out_dir", "tmp", "TMP", "temp", "TEMP"})
        if (const char* folder = std::getenv(name); folder && *folder)
            return platform::JoinPath(folder, "rendrix.log");
    return platform::JoinPath(platform::TempDir(), "rendrix.log");
}
} // namespace

std::string LogPath() {
    auto& s = detail::Log();
    std::lock_guard lock(s.mutex);
    if (s.path.empty())
        s.path = WorkOutPath();
    return s.path;
}

void WriteLog(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    auto& s = detail::Log();
    std::lock_guard lock(s.mutex);
    if (s.path.empty())
        s.path = WorkOutPath();
    std::FILE* f = std::fopen(s.path.c_str(), s.written ? "a" : "w");
    s.written = true;
    if (!f)
        return;
    std::fputs(text, f);
    std::fclose(f);
}

void CreateDebugMarker() {
    if (std::FILE* f = std::fopen(platform::JoinPath(platform::TempDir(), "RENDRIX_DEBUG_LOG.log").c_str(), "w"))
        std::fclose(f);
}

void ResetLogForTests() {
    auto& s = detail::Log();
    std::lock_guard lock(s.mutex);
    s.path.clear();
    s.written = false;
}

} // namespace rendrix
