/*
 * Reads one section of a settings file into the edition's record, which the shell state keeps and
 * App() hands out. A registry path found there is passed on to the registry settings object.
 */
#include "shell/AppInfo.h"

#include "shell/ILUtil_ini.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"

#include <QDir>
#include <QFileInfo>

namespace tessaline {

bool AppInfo::LoadSettingFile(const QString& strIniFile, const QString& strSection) {
    // A file that won't open or a section without RegPath ends here, with the record left as it
    // was.
    if (!ILUtil::OpenIniFile(strIniFile) ||
        !ILUtil::ReadIniList(strSection, QStringLiteral("RegPath")))
        return false;
    const auto read = [&](const char* key) {
        return ILUtil::GetIniString(strSection, QString::fromLatin1(key), QString());
    };
    record_.RegPath = read("RegPath");
    // Set before FavoriteDir() is asked below, so that the object already has this edition's path.
    if (!record_.RegPath.isEmpty())
        KxRegist().SetRegPath(record_.RegPath);
    record_.TempPath = read("TempPath");
    record_.AppDataPath = read("AppDataPath");
    record_.FavPath = read("FavPath");
    if (record_.FavPath.isEmpty())
        record_.FavPath = KxRegist().FavoriteDir();
    record_.RegCommonPath = read("RegCommonPath");
    record_.Logging = ILUtil::GetIniInt(strSection, QStringLiteral("Logging"), -1);
    if (!record_.FavPath.isEmpty() && !QFileInfo::exists(record_.FavPath))
        QDir().mkpath(record_.FavPath);
    // Only these two paths decide success; the others may be empty.
    record_.Loaded = !record_.RegPath.isEmpty() && !record_.AppDataPath.isEmpty();
    return record_.Loaded;
}

AppInfo& App() {
    return Made(Shell().Edition);
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::AppInfo>::operator()(tessaline::AppInfo* p) const {
    delete p;
}
