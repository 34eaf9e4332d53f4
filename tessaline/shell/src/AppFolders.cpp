#include "shell/AppFolders.h"

#include "tlos/paths.h"

#include <qtforms/rt_error.h>

#include <QDir>
#include <QFileInfo>

namespace tessaline {

QString UserLocalAppDataFolder() {
    QString base = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA));
    if (!base.endsWith('/')) base += '/';
    return base;
}

namespace {

// Makes `folder` when it is missing. One that cannot be made raises the file system's error:
// 76 when the folder above it is not there, 75 otherwise (a file in its place, no right to
// write), with the folder named.
void MakeFolder(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isDir() || (!info.exists() && QDir().mkdir(info.filePath())))
        return;
    const int32_t number =
        QFileInfo(info.absolutePath()).isDir() ? rt::ErrPathFileAccess : rt::ErrPathNotFound;
    throw rt::Error(number, rt::ErrorDescription(number) + QStringLiteral(" (") +
                                QDir::toNativeSeparators(folder) + u')');
}

} // namespace

QString LocalAppDataFolder() {
    QString dir = UserLocalAppDataFolder() + QStringLiteral("Vardello/");
    MakeFolder(dir);
    dir += QStringLiteral("TESSALINE/");
    MakeFolder(dir);
    return dir;
}

} // namespace tessaline
