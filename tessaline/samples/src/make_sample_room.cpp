// Writes the program folder's sample model: make_sample_room [--house] <path.k3d>; with
// --house, the house the floor-plan program handed over instead of the room.
#include "samples/SampleRoom.h"
#include "tlos/tool_args.h"

#include <cstdio>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "make_sample_room [--house] MODEL-FILE\n";
    platform::ToolArgs args;
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {"--house"}, args))
        return *status;
    if (args.operands.size() != 1)
        return platform::ToolUsageError(kUsage);
    const std::string& path = args.operands[0];
    const int32_t status = args.Has("--house") ? tessaline::samples::WriteSampleHouse(path)
                                               : tessaline::samples::WriteSampleRoom(path);
    if (status != 0) {
        std::fprintf(stderr, "%s: the engine could not write %s (status %d)\n", argv[0],
                     path.c_str(), static_cast<int>(status));
        return 1;
    }
    return 0;
}
