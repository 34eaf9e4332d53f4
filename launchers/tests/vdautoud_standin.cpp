// The update program's stand-in, copied as "VdAutoUD" beside Sceneport. Every run appends its
// arguments to the file TL_UPDATER_LOG names; a run with "-M CHECKONLY" also logs the hand-off
// file as it finds it ("Target" and "RegKey" of section "AppData", or "no hand-off") and ends
// with the code TL_UPDATER_CHECK_CODE gives (0 when unset).
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* log = std::getenv("TL_UPDATER_LOG");
    FILE* out = log ? std::fopen(log, "a") : nullptr;
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    const bool check = line == "-M CHECKONLY";
    if (out) {
        std::fprintf(out, "%s\n", line.c_str());
        if (check) {
            const std::string file = platform::JoinPath(
                platform::JoinPath(platform::GetSpecialFolderPath(platform::CSIDL_APPDATA),
                                   "Vardello"),
                "VEZUpdater.$$$");
            if (platform::FileExists(file))
                std::fprintf(out, "Target=%s\nRegKey=%s\n",
                             platform::IniGetString(file, "AppData", "Target").c_str(),
                             platform::IniGetString(file, "AppData", "RegKey").c_str());
            else
                std::fprintf(out, "no hand-off\n");
        }
        std::fclose(out);
    }
    if (check) {
        const char* code = std::getenv("TL_UPDATER_CHECK_CODE");
        return code ? std::atoi(code) : 0;
    }
    return 0;
}
