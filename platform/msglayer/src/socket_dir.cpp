#include "local.h"

#include <QCryptographicHash>
#include <QDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace msglayer {
namespace {

// The folder must be ours and closed to others, or a stranger could stand in for a peer.
bool SafeDir(const QByteArray& path) {
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

} // namespace

QString SocketDir() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray dir = runtime.isEmpty()
                               ? QByteArray("/tmp/tlmsg-") + QByteArray::number(getuid())
                               : runtime + "/tlmsg";
    return SafeDir(dir) ? QString::fromLocal8Bit(dir) : QString();
}

QString SocketPath(const QString& name) {
    const QString dir = SocketDir();
    if (dir.isEmpty())
        return {};
    const QByteArray hash =
        QCryptographicHash::hash(detail::FoldName(name).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return dir + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".sock");
}

namespace detail {

QString FoldName(const QString& name) {
    return name.toCaseFolded();
}

} // namespace detail
} // namespace msglayer
