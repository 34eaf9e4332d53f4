// A build-up plug-in for the loader tests. It appends every call it receives to the file named by
// MIPI_TEST_LOG, one line per call: "<tag> <code> <a> <b>" (a pointer argument logs as "ptr").
// MIPI_TEST_MODE 0 accepts and names itself after its tag, 1 refuses to initialise, 2 has no name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "planbase/mipi.h"

namespace {

void Log(int32_t code, intptr_t a, intptr_t b, bool aIsPointer) {
    const char* path = std::getenv("MIPI_TEST_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        if (aIsPointer)
            std::fprintf(f, "%s %d ptr %ld\n", MIPI_TEST_TAG, code, static_cast<long>(b));
        else
            std::fprintf(f, "%s %d %ld %ld\n", MIPI_TEST_TAG, code, static_cast<long>(a),
                         static_cast<long>(b));
        std::fclose(f);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t MipiEntryPoint(int32_t code, intptr_t a,
                                                                         intptr_t b) {
    Log(code, a, b, code == MIPI_NAME && a != 0);
    switch (code) {
    case MIPI_INITIALISE:
        return MIPI_TEST_MODE == 1 ? 0 : 1;
    case MIPI_NAME:
        if (MIPI_TEST_MODE == 2)
            return 0;
        if (a == 0)
            return static_cast<int32_t>(std::strlen(MIPI_TEST_TAG));
        std::memcpy(reinterpret_cast<char*>(a), MIPI_TEST_TAG, static_cast<std::size_t>(b));
        return 1;
    default:
        return 0;
    }
}
