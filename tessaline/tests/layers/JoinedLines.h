// The layer checks report what they found as a list of lines; a failure prints them one a line.
#pragma once

#include <string>
#include <vector>

namespace tessaline::testing {

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

} // namespace tessaline::testing
