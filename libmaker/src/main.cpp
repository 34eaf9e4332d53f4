// Writes the program folder's library: libmaker <program-folder>
#include "libmaker/LibraryWriter.h"

#include <tlos/tool_args.h>

#include <cstdio>

// Takes exactly one folder from the command line, has WriteLibrary fill it, and prints the counts,
// or on failure the reason to standard error with exit status 1.
int main(int argc, char** argv) {
    constexpr const char* kUsage = "libmaker PROGRAM-FOLDER\n";
    platform::ToolArgs args;
    // A status that is set ends the run before anything is written.
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {}, args))
        return *status;
    if (args.operands.size() != 1)
        return platform::ToolUsageError(kUsage);
    libmaker::LibraryReport report;
    std::string error;
    if (!libmaker::WriteLibrary(args.operands[0], report, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::printf("libmaker: %d parts, %d textures, %d colours\n", report.parts, report.textures,
                report.colours);
    return 0;
}
