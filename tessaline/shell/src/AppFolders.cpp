#include "shell/AppFolders.h"

#include "tlos/paths.h"

#include <QDir>

namespace tessaline {

QString LocalAppDataFolder() {
    QString base = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA));
    if (!base.endsWith('/')) base += '/';
    QString dir = base + QStringLiteral("Vardello/TESSALINE/");
    QDir().mkpath(dir);
    return dir;
}

} // namespace tessaline
