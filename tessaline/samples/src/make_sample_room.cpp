// Writes the program folder's sample model: make_sample_room [--house] <path.k3d>; with
// --house, the house the floor-plan program handed over instead of the room; --older writes the
// house without this version's marks, as a file of an older version (test data, not shipped).
#include "samples/SampleRoom.h"
#include "tlos/tool_args.h"

#include <cstdio>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "make_sample_room [--house [--older]] MODEL-FILE\n";
    platform::ToolArgs args;
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {"--house", "--older"}, args))
        return *status;
    const bool house = args.Has("--house"), older = args.Has("--older");
    if (args.operands.size() != 1 || (older && !house))
        return platform::ToolUsageError(kUsage);
    const std::string& path = args.operands[0];
    const int32_t status = house ? tessaline::samples::WriteSampleHouse(path, older)
                                 : tessaline::samples::WriteSampleRoom(path);
    if (status != 0) {
        std::fprintf(stderr, "%s: the engine could not write %s (status %d)\n", argv[0],
                     path.c_str(), static_cast<int>(status));
        return 1;
    }
    return 0;
}
