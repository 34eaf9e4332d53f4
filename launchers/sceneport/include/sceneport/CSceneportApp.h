// Sceneport: the export launcher the host starts with the model to publish. It writes the
// hand-off file for the update program, lets that program check for (and install) a newer
// converter, then runs Colexport with its own arguments and waits for it. No window of its own.
#pragma once

#include <string>
#include <vector>

namespace sceneport {

// The update program and the converter, both in the folder of the running Sceneport.
inline constexpr const char kUpdaterName[] = "VdAutoUD";
inline constexpr const char kConverterName[] = "colexport";
// The hand-off file, under the roaming application-data folder + "Vardello".
inline constexpr const char kHandOffFolder[] = "Vardello";
inline constexpr const char kHandOffName[] = "VEZUpdater.$$$";

class CSceneportApp {
public:
    // Reads the arguments (without the program name): the first into the model path, the next
    // (decimal) into the window number, then "-R" or "-r" takes the following argument as the
    // host registry key; everything else is skipped.
    void ParseCommandLine(const std::vector<std::string>& args);
    // The whole run; returns false, which ends the program.
    bool InitInstance(const std::vector<std::string>& args);

    // False when the check program cannot be started; else whether its exit code says an update
    // exists (any code but 0, one that cannot be read included).
    bool RunUpdateCheck() const;
    void RunUpdate() const;
    void RunConverter(const std::vector<std::string>& args) const;

    std::string modelPath;
    long windowNumber = 0;
    std::string spare;
    std::string hostRegistryKey;
    // The folder of the running Sceneport, with a trailing "/".
    std::string programFolder;
};

// The hand-off file's path; `made` false when its folder is missing and cannot be made.
std::string HandOffPath(bool& made);

} // namespace sceneport
