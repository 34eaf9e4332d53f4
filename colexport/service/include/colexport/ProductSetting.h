// ProductSetting: the host product settings file "ps.ini" beside the program, section "AppInfo",
// read once at start. Buffers keep the sizes a Windows caller had: 520 bytes for the texts and 4
// for AppType and AreaType, so a longer value is cut.
#pragma once

#include <string>

namespace colexport {

class ProductSetting {
public:
    ProductSetting() = default;
    virtual ~ProductSetting() = default;

    // Fills every field from section "AppInfo" (a missing file gives the defaults).
    void Read(const std::string& iniPath);
    // AppType as a number: 0 when missing or not numeric.
    int AppTypeNumber() const;

    std::string Name, Class, GUID, RegKeyIn, Author, IconFile, Title;
    std::string AppType = "0", AreaType = "0";
};

} // namespace colexport
