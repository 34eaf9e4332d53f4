// What a shell command line prints, for the tests that check a built file with an outside tool.
#pragma once

#include <cstdio>
#include <string>

namespace tessaline::testing {

// All the command's standard output; empty when it could not be started.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    for (int c; (c = std::fgetc(p)) != EOF;)
        out.push_back(char(c));
    pclose(p);
    return out;
}

} // namespace tessaline::testing
