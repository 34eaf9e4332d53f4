// tlregedit: imports and exports registry text files (REGEDIT4), so that a run or a test can
// seed the registry.
//
//   tlregedit import FILE...              applies each file in order
//   tlregedit export FILE KEY [--utf8]    writes KEY and its subtree (CP932 unless --utf8)
//
// The registry in use follows TL_REGISTRY_DIR like every program of the suite.
#include "tlos/regfile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: tlregedit import FILE...\n"
                         "       tlregedit export FILE KEY [--utf8]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    std::string cmd = argv[1];
    std::string error;
    if (cmd == "import") {
        for (int i = 2; i < argc; ++i) {
            if (!platform::ImportRegFile(argv[i], &error)) {
                std::fprintf(stderr, "tlregedit: %s: %s\n", argv[i], error.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (cmd == "export") {
        if (argc < 4 || argc > 5)
            return Usage();
        auto enc = platform::RegFileEncoding::Cp932;
        if (argc == 5) {
            if (std::strcmp(argv[4], "--utf8") != 0)
                return Usage();
            enc = platform::RegFileEncoding::Utf8;
        }
        if (!platform::ExportRegFile(argv[2], argv[3], enc, &error)) {
            std::fprintf(stderr, "tlregedit: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
