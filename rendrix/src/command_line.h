// TCustomCommandLine: Rendrix's command line ("-w" width, "-h" height, "-d" roof setting, "-i"
// view ini, "-k" login key, "-s" sound) and the readers of the view ini that need only its path.
#pragma once

#include <string>
#include <vector>

namespace rendrix {

class TCustomCommandLine {
public:
    enum Pending { none = 0, width = 1, height = 2, roof = 3, ini = 4, key = 5, sound = 6 };

    // Takes the arguments after the program name.
    void Parse(const std::vector<std::string>& args);
    // One argument, as the framework hands it on.
    void ParseParam(const std::string& arg);

    // The first argument that is no switch (the framework's file argument).
    const std::string& FileName() const { return m_strFileName; }
    int GetWidth() const;
    int GetHeight() const;
    int GetRoof() const;
    const std::string& GetIniPath() const { return m_strIni; }
    const std::string& GetLoginKey() const { return m_strKey; }
    const std::string& GetSoundPath() const { return m_strSound; }
    int ArgumentCount() const { return m_nArgs; }

    // Both "" without an ini path.
    std::string GetIniValue(const std::string& section, const std::string& key) const;
    std::string GetShownParts() const;

private:
    std::string m_strFileName;
    std::string m_strWidth = "0";
    std::string m_strHeight = "0";
    std::string m_strRoof = "0";
    std::string m_strIni;
    std::string m_strKey;
    std::string m_strSound;
    int m_nPending = none;
    int m_nArgs = 0;
};

// Whether an argument is a switch: "-" in front, or "/" in front of a bare name. An argument that
// starts with "/" but names a path (a further "/", or something on disk) is a value, since on
// this system every absolute path starts with "/".
bool IsSwitchArgument(const std::string& arg);

} // namespace rendrix
