// tlregedit: imports and exports registry text files (REGEDIT4), so that a run or a test can
// seed the registry.
//
//   tlregedit import FILE...              applies each file in order
//   tlregedit export FILE KEY [--utf8]    writes KEY and its subtree (CP932 unless --utf8)
//   tlregedit --help
//
// The registry in use follows TL_REGISTRY_DIR like every program of the suite.
#include "tlos/msgbox.h"
#include "tlos/regfile.h"
#include "tlos/registry.h"
#include "tlos/tool_args.h"

#include <cstdio>
#include <string>

namespace {
constexpr const char* kUsage = "tlregedit import FILE...\n"
                               "       tlregedit export FILE KEY [--utf8]\n";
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
    platform::ToolArgs args;
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {"--utf8"}, args))
        return *status;
    const std::vector<std::string>& words = args.operands;
    if (words.size() < 2)
        return platform::ToolUsageError(kUsage);
    const std::string& cmd = words[0];
    std::string error;
    if (cmd == "import" && !args.Has("--utf8")) {
        for (size_t i = 1; i < words.size(); ++i) {
            if (!platform::ImportRegFile(words[i], &error)) {
                std::fprintf(stderr, "tlregedit: %s: %s\n", words[i].c_str(), error.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (cmd == "export") {
        if (words.size() != 3)
            return platform::ToolUsageError(kUsage);
        auto enc =
            args.Has("--utf8") ? platform::RegFileEncoding::Utf8 : platform::RegFileEncoding::Cp932;
        if (!platform::ExportRegFile(words[1], words[2], enc, &error)) {
            std::fprintf(stderr, "tlregedit: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return platform::ToolUsageError(kUsage);
}
