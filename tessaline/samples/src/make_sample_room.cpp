// Writes the program folder's sample model: make_sample_room <path.k3d>
#include "samples/SampleRoom.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <model file>\n", argv[0]);
        return 2;
    }
    const int32_t status = tessaline::samples::WriteSampleRoom(argv[1]);
    if (status != 0) {
        std::fprintf(stderr, "%s: the engine could not write %s (status %d)\n", argv[0], argv[1],
                     static_cast<int>(status));
        return 1;
    }
    return 0;
}
