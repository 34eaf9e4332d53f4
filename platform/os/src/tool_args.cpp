/*
 * Sorts a tool's command line into options and operands in one pass, and yields either nothing,
 * meaning carry on, or the exit code to end with: 0 after help, 2 after a usage error.
 */
#include "tlos/tool_args.h"

#include <algorithm>
#include <cstdio>

namespace platform {

bool ToolArgs::Has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

int ToolUsageError(std::string_view usage) {
    // A string_view need not end in a NUL, so the length is passed along with the pointer.
    std::fprintf(stderr, "usage: %.*s", static_cast<int>(usage.size()), usage.data());
    return 2;
}

std::optional<int> ParseToolArgs(int argc, char** argv, std::string_view usage,
                                 std::initializer_list<std::string_view> options, ToolArgs& out) {
    out = {};
    bool onlyOperands = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" or an empty argument is too short for an option and counts as an operand;
        // after "--" so does "-q".
        if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
            out.operands.emplace_back(arg);
        } else if (arg == "--") {
            onlyOperands = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: %.*s", static_cast<int>(usage.size()), usage.data());
            return 0;
        } else if (std::find(options.begin(), options.end(), arg) != options.end()) {
            out.options.emplace_back(arg);
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", argc > 0 ? argv[0] : "tool", argv[i]);
            return ToolUsageError(usage);
        }
    }
    return std::nullopt;
}

} // namespace platform
