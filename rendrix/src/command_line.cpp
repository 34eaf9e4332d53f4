#include "command_line.h"

#include "view_ini.h"

#include "tlos/paths.h"
#include "tlos/profile.h"

#include <cstdlib>

namespace rendrix {

bool IsSwitchArgument(const std::string& arg) {
    if (arg.size() < 2)
        return false;
    if (arg[0] == '-')
        return true;
    return arg[0] == '/' && arg.find('/', 1) == std::string::npos && !platform::FileExists(arg) &&
           !platform::DirExists(arg);
}

void TCustomCommandLine::Parse(const std::vector<std::string>& args) {
    for (const auto& arg : args)
        ParseParam(arg);
}

void TCustomCommandLine::ParseParam(const std::string& arg) {
    ++m_nArgs;
    if (IsSwitchArgument(arg)) {
        const std::string name = arg.substr(1);
        static const struct {
            const char* name;
            Pending pending;
        } switches[] = {{"w", width}, {"h", height}, {"d", roof}, {"i", ini}, {"k", key}, {"s", sound}};
        m_nPending = none;
        for (const auto& s : switches)
            if (platform::EqualsNoCase(name, s.name))
                m_nPending = s.pending;
        return;
    }
    if (m_strFileName.empty())
        m_strFileName = arg;
    std::string* target = nullptr;
    switch (m_nPending) {
    case width: target = &m_strWidth; break;
    case height: target = &m_strHeight; break;
    case roof: target = &m_strRoof; break;
    case ini: target = &m_strIni; break;
    case key: target = &m_strKey; break;
    case sound: target = &m_strSound; break;
    default: break;
    }
    if (target)
        *target = arg;
    m_nPending = none;
}

int TCustomCommandLine::GetWidth() const { return std::atoi(m_strWidth.c_str()); }
int TCustomCommandLine::GetHeight() const { return std::atoi(m_strHeight.c_str()); }
int TCustomCommandLine::GetRoof() const { return std::atoi(m_strRoof.c_str()); }

std::string TCustomCommandLine::GetIniValue(const std::string& section, const std::string& key) const {
    if (m_strIni.empty())
        return {};
    return ReadIniString(m_strIni, section, key, kIniNoData);
}

std::string TCustomCommandLine::GetShownParts() const {
    if (m_strIni.empty())
        return {};
    // The numbering cannot run past the keys the section holds.
    const std::size_t keys = platform::IniKeyNames(m_strIni, "ShowParts").size();
    std::string list;
    for (std::size_t n = 1; n <= keys; ++n) {
        const std::string part = ReadIniString(m_strIni, "ShowParts", "Parts" + std::to_string(n), kIniNoData);
        if (part == kIniNoData)
            break;
        if (!list.empty())
            list += ",";
        list += part;
    }
    return list;
}

} // namespace rendrix
