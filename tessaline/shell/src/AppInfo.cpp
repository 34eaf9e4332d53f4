#include "shell/AppInfo.h"

#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"

#include <tlos/profile.h>

#include <QDir>
#include <QFileInfo>

namespace tessaline {

namespace {
QString Read(const std::string& file, const std::string& section, const char* key) {
    return QString::fromStdString(platform::IniGetString(file, section, key, ""));
}
} // namespace

bool AppInfo::LoadSettingFile(const QString& strIniFile, const QString& strSection) {
    const std::string file = strIniFile.toStdString();
    const std::string section = strSection.toStdString();
    if (!QFileInfo::exists(strIniFile) || Read(file, section, "RegPath").isEmpty())
        return false;
    record_.RegPath = Read(file, section, "RegPath");
    KxRegist().SetRegPath(record_.RegPath);
    record_.TempPath = Read(file, section, "TempPath");
    record_.AppDataPath = Read(file, section, "AppDataPath");
    record_.FavPath = Read(file, section, "FavPath");
    if (record_.FavPath.isEmpty())
        record_.FavPath = KxRegist().FavoriteDir();
    record_.RegCommonPath = Read(file, section, "RegCommonPath");
    record_.Logging = platform::IniGetInt(file, section, "Logging", -1);
    if (!record_.FavPath.isEmpty() && !QFileInfo::exists(record_.FavPath))
        QDir().mkpath(record_.FavPath);
    record_.Loaded = !record_.RegPath.isEmpty() && !record_.AppDataPath.isEmpty();
    return record_.Loaded;
}

AppInfo& App() {
    return Made(Shell().Edition);
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::AppInfo>::operator()(
    tessaline::AppInfo* p) const {
    delete p;
}
