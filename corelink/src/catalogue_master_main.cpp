// Writes the installed catalogue master of a program folder's library:
//   cataloguemaster PROGRAM-FOLDER TARGET
// The catalogue's own full update indexes PROGRAM-FOLDER's PARTS and TEXTURE trees into TARGET.
// The settings it reads and writes live in a registry of this run's own, so the machine's and
// the user's registry are never touched.
#include "CVD_Lib.h"

#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tlos/tool_args.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "cataloguemaster PROGRAM-FOLDER TARGET\n";
    platform::ToolArgs args;
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {}, args))
        return *status;
    if (args.operands.size() != 2)
        return platform::ToolUsageError(kUsage);
    std::string scratch = platform::JoinPath(platform::TempDir(), "cataloguemaster.XXXXXX");
    std::vector<char> name(scratch.begin(), scratch.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror(argv[0]);
        return 1;
    }
    scratch = name.data();
    setenv("TL_REGISTRY_DIR", scratch.c_str(), 1);
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                           args.operands[0]);
    const bool ok = corelink::WriteCatalogueMaster(args.operands[1]);
    platform::RemoveAll(scratch);
    if (!ok) {
        std::fprintf(stderr, "%s: the catalogue of %s could not be written to %s\n", argv[0],
                     args.operands[0].c_str(), args.operands[1].c_str());
        return 1;
    }
    return 0;
}
