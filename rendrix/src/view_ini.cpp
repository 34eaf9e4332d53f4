#include "view_ini.h"

#include "tlos/profile.h"

#include <cstdio>

namespace rendrix {

std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& def) {
    return platform::IniGetString(path, section, key, def, kIniValueCapacity);
}

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int def) {
    return platform::IniGetInt(path, section, key, def);
}

double ParseIniFloat(const std::string& text) {
    double value = 0;
    return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

std::string FormatG(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace rendrix
