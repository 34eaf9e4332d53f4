// The command line of the suite's small tools, read the same way by each: "--help" (or "-h")
// prints the usage to standard output and ends with 0; an argument that starts with "-" and is
// none of the tool's options is refused with the usage on standard error and 2, so that a typo
// never becomes the name of a file the tool writes; "--" ends the options, so that a file may
// still be named "-x"; "-" alone is an operand.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ToolArgs {
    std::vector<std::string> operands; // in order
    std::vector<std::string> options;  // the tool's options that were given, in order

    bool Has(std::string_view option) const;
};

// nullopt when the tool goes on with `out`; else the exit status it ends with, the usage or the
// complaint already printed. `usage` is the whole text after "usage: ", lines ended by "\n".
std::optional<int> ParseToolArgs(int argc, char** argv, std::string_view usage,
                                 std::initializer_list<std::string_view> options, ToolArgs& out);

// Prints the usage to standard error; returns 2, the status of a command line that is wrong.
int ToolUsageError(std::string_view usage);

} // namespace platform
