#include "shell/UserStore.h"

#include "shell/KxRegistClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaline {

namespace {

QString Slashed(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

bool IsUsersToWrite(const QString& folder) {
    QFileInfo at(folder);
    while (!at.exists() && !at.isRoot() && at.absoluteFilePath() != at.absolutePath())
        at = QFileInfo(at.absolutePath());
    struct stat st {};
    const QByteArray native = QFile::encodeName(at.absoluteFilePath());
    return ::stat(native.constData(), &st) == 0 && st.st_uid == ::geteuid() &&
           ::access(native.constData(), W_OK) == 0;
}

QString UserCopyOf(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString file = QDir::cleanPath(QDir::fromNativeSeparators(path));
    for (const QString& root : {KxRegist().DataDir(), KxRegist().InstallDir()}) {
        if (root.isEmpty())
            continue;
        const QString base = Slashed(root);
        if (!file.startsWith(base) || IsUsersToWrite(QFileInfo(file).absolutePath()))
            continue;
        const QString store = KxRegist().AppDataDir();
        if (store.isEmpty())
            return path;
        const QString copy = QDir(store).filePath(QStringLiteral("VirtualStore/") + file.mid(base.size()));
        if (!QFileInfo::exists(copy)) {
            QDir().mkpath(QFileInfo(copy).absolutePath());
            if (QFileInfo(file).isFile() && QFile::copy(file, copy))
                QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return copy;
    }
    return path;
}

} // namespace tessaline
