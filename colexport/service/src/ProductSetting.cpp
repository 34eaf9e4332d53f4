#include "colexport/ProductSetting.h"

#include <tlos/profile.h>

#include <cstdlib>

namespace colexport {

namespace {
std::string Read(const std::string& file, const char* key, const char* def, uint32_t size) {
    std::string buf(size, '\0');
    const uint32_t n = platform::GetPrivateProfileString("AppInfo", key, def, buf.data(), size,
                                                         file.c_str());
    buf.resize(n);
    return buf;
}
} // namespace

void ProductSetting::Read(const std::string& iniPath) {
    Name = colexport::Read(iniPath, "Name", "", 520);
    Class = colexport::Read(iniPath, "Class", "", 520);
    GUID = colexport::Read(iniPath, "GUID", "", 520);
    RegKeyIn = colexport::Read(iniPath, "RegKeyIn", "", 520);
    Author = colexport::Read(iniPath, "Author", "", 520);
    IconFile = colexport::Read(iniPath, "IconFile", "", 520);
    Title = colexport::Read(iniPath, "Title", "", 520);
    AppType = colexport::Read(iniPath, "AppType", "0", 4);
    AreaType = colexport::Read(iniPath, "AreaType", "0", 4);
}

int ProductSetting::AppTypeNumber() const {
    return std::atoi(AppType.c_str());
}

} // namespace colexport
