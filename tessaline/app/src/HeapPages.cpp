#include "app/HeapPages.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace tessaline::HeapPages {
namespace {
constexpr char kSettings[] = "GLIBC_TUNABLES";
constexpr char kSetting[] = "glibc.malloc.hugetlb";
// What the settings held before the second start: "=" and the text, or empty when unset.
constexpr char kBefore[] = "TL_HEAP_SETTINGS_BEFORE";

void Restore(const char* before) {
    if (*before == '=')
        setenv(kSettings, before + 1, 1);
    else
        unsetenv(kSettings);
}
} // namespace

std::string SettingsWithLargePages(const char* current) {
    const std::string large = std::string(kSetting) + "=1";
    if (!current || !*current)
        return large;
    // A setting is "name=value", the settings separated by colons.
    const std::string text = std::string(":") + current;
    if (text.find(std::string(":") + kSetting + "=") != std::string::npos)
        return {};
    return std::string(current) + ":" + large;
}

void StartWithLargePages(char** argv) {
    if (const char* before = std::getenv("TL_HEAP_SETTINGS_BEFORE")) {
        Restore(before);
        unsetenv(kBefore);
        return;
    }
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string settings = SettingsWithLargePages(current);
    if (settings.empty())
        return;
    // The program's own file: the process keeps its name, as the window system and the suite's
    // launchers know it.
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    self[n] = '\0';
    const std::string before = current ? std::string("=") + current : std::string();
    setenv(kBefore, before.c_str(), 1);
    setenv(kSettings, settings.c_str(), 1);
    execv(self, argv);
    // Not started again: this start goes on as it is.
    Restore(before.c_str());
    unsetenv(kBefore);
}

} // namespace tessaline::HeapPages
