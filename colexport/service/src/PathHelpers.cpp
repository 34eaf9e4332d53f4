#include "colexport/PathHelpers.h"

#include <tlos/paths.h>
#include <tlos/run_folders.h>

namespace colexport {

std::string GetModuleDirectory() {
    std::string dir = platform::ExecutableDir();
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string WorkRoot() {
    return platform::RunFolder("~colexport");
}

std::string GetExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string GetFileNameFromPath(const std::string& pathIn, bool keepExtension) {
    const std::string path = pathIn.substr(0, 779);
    const std::size_t sep = path.find_last_of("\\/");
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    if (!keepExtension && !GetExtension(name).empty()) name.erase(name.rfind('.'));
    return name;
}

// Worked out wider and rounded once, so the quotient's own rounding does not reach the result.
float DegToRad(float degrees) {
    constexpr double kPi = 3.1415927410125732; // π as a single-precision value
    return static_cast<float>(static_cast<double>(degrees) / 180.0 * kPi);
}

} // namespace colexport
