#include "app/HeapPages.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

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

size_t FreeInLargeBlocks(const std::string& buddyinfo, size_t pageSize, size_t largePage) {
    size_t total = 0;
    std::istringstream lines(buddyinfo);
    for (std::string line; std::getline(lines, line);) {
        // "Node 0, zone   Normal   136339  35604 ...": the counts follow the zone's name.
        const size_t zone = line.find("zone");
        if (zone == std::string::npos)
            continue;
        std::istringstream words(line.substr(zone + 4));
        std::string name;
        words >> name;
        size_t block = pageSize;
        for (unsigned long long count; block && words >> count; block *= 2)
            if (block >= largePage)
                total += (size_t)count * block;
    }
    return total;
}

bool LargePagesWorthIt(const std::string& buddyinfo, size_t pageSize, size_t largePage) {
    // About what a start on a model of millions of triangles takes of fresh heap before its
    // first frame is shown.
    constexpr size_t kEnough = size_t(1) << 30;
    if (buddyinfo.find("zone") == std::string::npos)
        return true;
    return FreeInLargeBlocks(buddyinfo, pageSize, largePage) >= kEnough;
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
    std::string buddyinfo;
    if (std::ifstream table{"/proc/buddyinfo"})
        buddyinfo.assign(std::istreambuf_iterator<char>(table), {});
    // The allocator's large pages are the system's transparent ones.
    size_t largePage = size_t(2) << 20;
    if (std::ifstream size{"/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"}; size)
        size >> largePage;
    if (!LargePagesWorthIt(buddyinfo, (size_t)sysconf(_SC_PAGESIZE), largePage))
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
