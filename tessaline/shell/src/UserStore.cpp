#include "shell/UserStore.h"

#include "shell/KxRegistClass.h"

#include <tlos/paths.h>

#include <QDir>
#include <QDirIterator>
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

QString StoreRoot() {
    const QString store = KxRegist().AppDataDir();
    return store.isEmpty() ? store : Slashed(QDir(store).filePath(QStringLiteral("VirtualStore")));
}

// The user's copy of `path` (clean, "/"-separated) when it lies in the data or install folder
// and that folder is shared: laid out for every user (the installer's mark, which the build
// tree's program folder carries too), or `owner`, the folder that decides, is not the user's to
// write; "" when `path` is written where it is.
QString StorePathOf(const QString& path, const QString& owner) {
    for (const QString& root : {KxRegist().DataDir(), KxRegist().InstallDir()}) {
        if (root.isEmpty())
            continue;
        const QString base = Slashed(root);
        if (!Slashed(path).startsWith(base) ||
            (IsUsersToWrite(owner) &&
             !platform::IsForEveryUser(QFile::encodeName(base).toStdString())))
            continue;
        const QString store = StoreRoot();
        return store.isEmpty() ? QString() : QDir::cleanPath(store + path.mid(base.size()));
    }
    return {};
}

// Copies the files below `from` into a new folder `to`, made beside it under another name
// first, so an interrupted copy is never taken for the user's folder. Links are not followed.
void CopyFolder(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral("~part");
    QDir(part).removeRecursively();
    if (!QDir().mkpath(part))
        return;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue;
        const QString target = part + u'/' + QDir(from).relativeFilePath(entry.filePath());
        if (entry.isDir())
            QDir().mkpath(target);
        else if (QDir().mkpath(QFileInfo(target).absolutePath()) &&
                 QFile::copy(entry.filePath(), target))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!QDir().rename(part, to))
        QDir(part).removeRecursively();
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
    const QString copy = StorePathOf(file, QFileInfo(file).absolutePath());
    if (copy.isEmpty())
        return path;
    if (!QFileInfo::exists(copy)) {
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (QFileInfo(file).isFile() && QFile::copy(file, copy))
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return copy;
}

QString UserFolderOf(const QString& folder) {
    if (folder.isEmpty())
        return folder;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    const QString copy = StorePathOf(clean, clean);
    if (copy.isEmpty())
        return folder;
    if (!QFileInfo(copy).isDir() && QFileInfo(clean).isDir()) {
        QDir().mkpath(QFileInfo(copy).absolutePath());
        CopyFolder(clean, copy);
    }
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? copy + u'/' : copy;
}

QString SharedPathOf(const QString& path) {
    const QString store = StoreRoot(), data = KxRegist().DataDir();
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (store.isEmpty() || data.isEmpty() || !Slashed(clean).startsWith(store))
        return path;
    const QString shared = QDir::cleanPath(Slashed(data) + clean.mid(store.size()));
    return path.endsWith(u'/') ? shared + u'/' : shared;
}

} // namespace tessaline
