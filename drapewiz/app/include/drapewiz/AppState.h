// The wizard application's values that the sheet, the pages and the builder read, and the path
// helpers built on the data folder. One state object; tests reset it with ResetApp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drapewiz {

struct AppState {
    std::string dataFolder;          // "-C": holds "PARTS/" and "Wizard/Drapewiz/"
    int startMode = 0;               // "-M": 0 plain start, 1 to 3 from a handed window
    std::string handOffFolder;       // "-I": "RoomInfo.ini" in, "UpInfo.ini" out
    uint32_t callerWindow = 0;       // "-H": the caller's window token
    double defaultCeiling = 2400.0;  // millimetres, unless the main program's settings differ
    std::array<bool, 4> displayFlags{true, false, false, false};
    std::string appDataRoot;         // holds "Wizard/Drapewiz/" with the histories
    std::string colorRoot;           // holds "Color"; empty disables the colour library
    std::string textureRoot;         // holds "Texture"; empty disables the texture library
};

AppState& App();
void ResetApp();

// Reads the switches; false with a message in `error` for an unknown switch, a switch without
// its value or a start mode that is no number from 0 to 3.
bool ParseCommandLine(int argc, const char* const* argv, AppState& state, std::string& error);

// The data folder plus "Wizard/Drapewiz/" plus the name; empty without a data folder.
std::string GetWizardPath(const std::string& name);
// The inverse: a full path under the wizard folder back to the relative name (others unchanged).
std::string GetWizardRelativePath(const std::string& path);
// Where the wizard writes what a user makes or chooses for `path`, a path in its data folder:
// `path` itself, unless that folder was laid out for every user of the machine
// (platform::IsForEveryUser); then the same path below the user's own data folder for the
// wizard, so that the program folder stays as installed and users see nothing of each other's.
std::string UserCopyPath(const std::string& path);
// The name unchanged when such a file exists, else the data folder's "PARTS/" plus the name.
std::string GetPartsFilePath(const std::string& name);
// The path without a leading "<data folder>/PARTS/" (without regard to case).
std::string GetPartsRelativePath(const std::string& path);

// Style index of a texture file from its style attribute: 1 "キュート" to 9 "モダン", 0 none.
int GetTextureStyle(const std::string& texturePath);
int StyleIndexOfName(const std::string& styleName);

// The window handed in "RoomInfo.ini": false when the file or its path is missing. Sizes that
// are no numbers keep the given defaults.
struct RoomInfo {
    std::string path;
    double height = 0, width = 0, depth = 0, sillHeight = 0, ceilingHeight = 0;
};
bool ReadRoomInfo(const std::string& iniPath, RoomInfo& info);
// "UpInfo.ini": the saved model, its kind code and name.
bool WriteUpInfo(const std::string& iniPath, const std::string& modelPath, int kindCode,
                 const std::string& name);

} // namespace drapewiz
