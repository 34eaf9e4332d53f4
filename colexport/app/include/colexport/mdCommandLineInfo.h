// mdCommandLineInfo: Colexport's command line (also Sceneport's): the model file, the window
// number, a third argument, and the switches LocalOut, REG, APP, AUTHOR, TYPE, DELETE, TITLE, DIR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace colexport {

class mdCommandLineInfo {
public:
    mdCommandLineInfo() = default;
    virtual ~mdCommandLineInfo() = default;

    // One argument that is no switch (prefix already stripped).
    virtual void ParseParam(const std::string& param, bool flag, bool last);
    void ParseParamNotFlag(const std::string& param);

    // The class library's bookkeeping of the base record.
    std::string m_strFileName;
    bool m_fileOpen = false;
    std::vector<std::string> m_flags, m_printTo;

    int32_t windowNumber = 0;
    int localOut = 0;
    std::string reg, app, author, iconFile, title;
    int type = 0;
    uint8_t deleteModel = 0;
    std::string thirdArgument;
    double dir = 0;
};

// Fills `info` from the arguments after the program name; values given here replace the presets
// already in `info`.
void ParseConverterCommandLine(const std::vector<std::string>& args, mdCommandLineInfo& info);

} // namespace colexport
