#include "shell/AppFolders.h"

#include "tlos/paths.h"

#include <QDir>

namespace tessaline {

QString UserLocalAppDataFolder() {
    QString base = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA));
    if (!base.endsWith('/')) base += '/';
    return base;
}

QString LocalAppDataFolder() {
    QString dir = UserLocalAppDataFolder() + QStringLiteral("Vardello/TESSALINE/");
    QDir().mkpath(dir);
    return dir;
}

} // namespace tessaline
