// tlregedit: imports and exports registry text files (REGEDIT4), so that a run or a test can
// seed the registry.
//
//   tlregedit import FILE...              applies each file in order
//   tlregedit export FILE KEY [--utf8]    writes KEY and its subtree (CP932 unless --utf8)
//
// The registry in use follows TL_REGISTRY_DIR like every program of the suite.
#include "tlos/msgbox.h"
#include "tlos/regfile.h"
#include "tlos/registry.h"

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

int Run(int argc, char** argv);

// A damaged registry file is named here, with what was wrong and where it now lies; the command
// then fails even when it went through on the fresh file, so that a script notices.
int main(int argc, char** argv) {
    platform::SetMessageBoxPresenter(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    int rc = Run(argc, argv);
    for (const platform::RegistryDamage& d : platform::RegistryDamageFound()) {
        std::fprintf(stderr, "tlregedit: the registry file %s was damaged (%s); %s%s\n",
                     d.file.c_str(), d.problem.c_str(),
                     d.movedTo.empty() ? "it could not be moved aside" : "it was moved aside to ",
                     d.movedTo.c_str());
        rc = rc == 0 ? 1 : rc;
    }
    return rc;
}

int Run(int argc, char** argv) {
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
