/*
 * Holds the process's one AppState and derives file paths from it. ParseCommandLine fills the
 * state it is handed, while the path helpers read the shared g_app, so the data folder must be set
 * there before they are used. Prefixes are built with Join and taken off with StripPrefix, so both
 * directions agree on the separator. The remaining functions look up a texture's style and
 * exchange the window and the saved model through ini files.
 */
#include "drapewiz/AppState.h"

#include "corelink/image2.h"
#include "tlos/paths.h"
#include "tlos/profile.h"

#include "drapewiz/drapewiz.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace drapewiz {

namespace {

AppState g_app;

// "a/b" joined with one "/" whatever the first ends with.
std::string Join(const std::string& folder, std::string_view rest) {
    // An empty folder gives an empty result, not "/rest", so an unset root can't turn into a path
    // at the top of the disk.
    if (folder.empty())
        return {};
    std::string out = folder;
    if (out.back() != '/')
        out += '/';
    out += rest;
    return out;
}

// The rest of `path` after `prefix` (without regard to case, either separator), or nullopt.
bool StripPrefix(const std::string& path, const std::string& prefix, std::string& rest) {
    if (prefix.empty())
        return false;
    const std::string p = platform::NormalizeForeignPath(path);
    // A path equal to the prefix is no match, so `rest` is never empty on success. Only `path` is
    // normalized here; the prefix must already use "/" and end with it, or "D:/Data" would also
    // match "D:/Data2/x".
    if (p.size() <= prefix.size() || !platform::EqualsNoCase(p.substr(0, prefix.size()), prefix))
        return false;
    rest = p.substr(prefix.size());
    return true;
}

// The position plus one is the style index, so the order must stay.
constexpr std::array<const char*, 9> kStyleNames = {
    "キュート", "ナチュラル", "エレガント", "カジュアル", "和", "シック", "アジアン", "クラシック", "モダン"};

} // namespace

AppState& App() {
    return g_app;
}

void ResetApp() {
    // Assigns in place, so references obtained from App() stay valid and see the defaults.
    g_app = AppState{};
}

bool ParseCommandLine(int argc, const char* const* argv, AppState& state, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view sw = argv[i];
        const bool known = sw == "-C" || sw == "-M" || sw == "-I" || sw == "-H" || sw == "-c" ||
                           sw == "-m" || sw == "-i" || sw == "-h";
        if (!known) {
            error = "unknown switch: " + std::string(sw);
            return false;
        }
        if (i + 1 >= argc) {
            error = "switch without its value: " + std::string(sw);
            return false;
        }
        // The next argument is taken as the value even if it looks like a switch: "-C -M" sets the
        // folder to "-M".
        const std::string value = argv[++i];
        // Clearing bit 0x20 makes an ASCII letter upper case: 'c' (0x63) becomes 'C' (0x43).
        const char s = char(sw[1] & ~0x20);
        if (s == 'C') {
            state.dataFolder = platform::NormalizeForeignPath(value);
        } else if (s == 'I') {
            state.handOffFolder = platform::NormalizeForeignPath(value);
        } else {
            long long n = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be decimal digits: "3x" stops early and fails, as does "-M 4".
            // Switches handled before the failure remain stored in `state`.
            if (ec != std::errc() || end != value.data() + value.size() || n < 0 ||
                (s == 'M' && n > 3) || n > 0xFFFFFFFFll) {
                error = "bad value for " + std::string(sw) + ": " + value;
                return false;
            }
            if (s == 'M')
                state.startMode = int(n);
            else
                state.callerWindow = uint32_t(n);
        }
    }
    return true;
}

std::string GetWizardPath(const std::string& name) {
    if (g_app.dataFolder.empty())
        return {};
    return Join(g_app.dataFolder, "Wizard/Drapewiz/" + platform::NormalizeForeignPath(name));
}

std::string GetWizardRelativePath(const std::string& path) {
    std::string rest;
    return StripPrefix(path, GetWizardPath(""), rest) ? rest : path;
}

std::string UserCopyPath(const std::string& path) {
    std::string rest;
    // With the data folder "D:/Data", "D:/Data/Wizard/a.dat" leaves "Wizard/a.dat", which keeps
    // its subfolders below the user's folder. No folder is created here; StoreSelInfo does that
    // before writing.
    if (!StripPrefix(path, Join(g_app.dataFolder, ""), rest) ||
        !platform::IsForEveryUser(g_app.dataFolder))
        return path;
    const std::string own = platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA);
    return own.empty() ? path : Join(Join(own, "Vardello/Drapewiz"), rest);
}

std::string GetPartsFilePath(const std::string& name) {
    if (name.empty() || platform::FileExists(platform::ResolveCase(name)) ||
        g_app.dataFolder.empty())
        return name;
    // The result is not tested for existence; EnsureDefaultWindow does that for window files.
    return Join(g_app.dataFolder, "PARTS/" + platform::NormalizeForeignPath(name));
}

std::string GetPartsRelativePath(const std::string& path) {
    std::string rest;
    return StripPrefix(path, Join(g_app.dataFolder, "PARTS/"), rest) ? rest : path;
}

int StyleIndexOfName(const std::string& styleName) {
    for (size_t i = 0; i < kStyleNames.size(); ++i)
        if (styleName == kStyleNames[i])
            return int(i) + 1;
    return 0;
}

int GetTextureStyle(const std::string& texturePath) {
    corelink::CImage2 image;
    corelink::ProductAttributes attrs;
    int photos = 0;
    // An unreadable file gives 0, the same as a texture without a known style.
    if (!image.Load(platform::ResolveCase(texturePath), true, false, &attrs, false, {}, photos))
        return 0;
    return StyleIndexOfName(attrs.texts[ktb::kTextStyle]);
}

bool ReadRoomInfo(const std::string& iniPath, RoomInfo& info) {
    const std::string path = platform::IniGetString(iniPath, kRoomInfoSection, kRoomInfoPath);
    if (path.empty())
        return false;
    info.path = platform::NormalizeForeignPath(path);
    auto number = [&](const char* key, double& out) {
        const std::string text = platform::IniGetString(iniPath, kRoomInfoSection, key);
        char* end = nullptr;
        // `end` must reach the end of the text: "2400" is taken, "2400mm" is not. Zero counts as a
        // size and replaces the default.
        const double v = std::strtod(text.c_str(), &end);
        // A size that is no number, or none that can be built, keeps the caller's default.
        if (!text.empty() && end && *end == '\0' && std::isfinite(v) && v >= 0 && v <= 1000000)
            out = v;
    };
    number(kRoomInfoHeight, info.height);
    number(kRoomInfoWidth, info.width);
    number(kRoomInfoDepth, info.depth);
    number(kRoomInfoSillHeight, info.sillHeight);
    number(kRoomInfoCeilingHeight, info.ceilingHeight);
    return true;
}

bool WriteUpInfo(const std::string& iniPath, const std::string& modelPath, int kindCode,
                 const std::string& name) {
    // Stops at the first failed write, so keys written before it stay in the file.
    return platform::IniWriteString(iniPath, kUpInfoSection, kUpInfoPath, modelPath) &&
           platform::IniWriteString(iniPath, kUpInfoSection, kUpInfoKind,
                                    std::to_string(kindCode)) &&
           platform::IniWriteString(iniPath, kUpInfoSection, kUpInfoName, name);
}

} // namespace drapewiz
