#include "sceneport/CSceneportApp.h"

#include <tlos/paths.h>
#include <tlos/process.h>
#include <tlos/profile.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace sceneport {

void CSceneportApp::ParseCommandLine(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (modelPath.empty()) {
            modelPath = a;
        } else if (windowNumber == 0) {
            windowNumber = std::strtol(a.c_str(), nullptr, 10);
        } else if ((a == "-R" || a == "-r") && i + 1 < args.size()) {
            hostRegistryKey = args[++i];
        }
    }
}

std::string HandOffPath(bool& made) {
    const std::string folder =
        platform::JoinPath(platform::GetSpecialFolderPath(platform::CSIDL_APPDATA), kHandOffFolder);
    made = platform::DirExists(folder) || platform::MakeDirs(folder);
    return platform::JoinPath(folder, kHandOffName);
}

bool CSceneportApp::RunUpdateCheck() const {
    const std::string updater = programFolder + kUpdaterName;
    const platform::RunResult r =
        platform::RunAndWait(updater, {updater, "-M", "CHECKONLY"}, programFolder);
    if (!r.started)
        return false;
    // A code that cannot be read (a program killed by a signal) counts as an update.
    return r.signal != 0 || r.exitCode != 0;
}

void CSceneportApp::RunUpdate() const {
    const std::string updater = programFolder + kUpdaterName;
    platform::RunAndWait(updater, {updater, "-M", "UPDATE", "-W", std::to_string(windowNumber)},
                         programFolder);
}

void CSceneportApp::RunConverter(const std::vector<std::string>& args) const {
    const std::string converter = programFolder + kConverterName;
    std::vector<std::string> argv{converter};
    argv.insert(argv.end(), args.begin(), args.end());
    platform::RunAndWait(converter, argv, programFolder);
}

bool CSceneportApp::InitInstance(const std::vector<std::string>& args) {
    ParseCommandLine(args);
    bool handOff = true;
    const std::string handOffFile = HandOffPath(handOff);
    if (handOff && platform::FileExists(handOffFile) && std::remove(handOffFile.c_str()) != 0)
        handOff = false;
    char cwd[4096];
    const bool haveCwd = getcwd(cwd, sizeof cwd) != nullptr;
    programFolder = platform::ExecutableDir();
    if (programFolder.empty() || programFolder.back() != '/')
        programFolder += '/';
    if (chdir(programFolder.c_str()) != 0) {
        // The programs are started by their full paths and in their folder all the same.
    }
    platform::IniWriteString(handOffFile, "AppData", "Target", programFolder);
    platform::IniWriteString(handOffFile, "AppData", "RegKey", hostRegistryKey);
    if (handOff && RunUpdateCheck())
        RunUpdate();
    RunConverter(args);
    if (haveCwd && chdir(cwd) != 0) {
        // The program ends next; nothing uses the folder any more.
    }
    std::remove(handOffFile.c_str());
    return false;
}

} // namespace sceneport
