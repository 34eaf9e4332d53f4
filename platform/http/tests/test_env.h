// Shared set-up of the client tests: no proxy from the environment, so every request goes where
// the test sends it, and small helpers for the files a download leaves.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tlhttp_test {

inline void ClearProxyEnvironment() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY", "TL_HTTP_EXTRA_CA"})
        ::unsetenv(name);
}

inline std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

} // namespace tlhttp_test
