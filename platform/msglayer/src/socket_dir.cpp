#include "local.h"

#include "tlos/paths.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace msglayer {

namespace detail {

QString WantedSocketDir() {
    const std::string runtime = platform::RuntimeDir();
    return runtime.empty() ? QString() : QString::fromStdString(runtime + "/tlmsg");
}

} // namespace detail

// The folder must be ours and closed to others, or a stranger could stand in for a peer.
QString SocketDir() {
    const QString dir = detail::WantedSocketDir();
    return !dir.isEmpty() && platform::MakePrivateDir(QFile::encodeName(dir).toStdString())
               ? dir
               : QString();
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

// A path too long for an address is reached through a descriptor of its folder, whose name in
// /proc is short whatever the folder's depth.
SocketAddress::SocketAddress(const QString& path) {
    addr_.sun_family = AF_UNIX;
    QByteArray file = QFile::encodeName(path);
    if (file.size() >= qsizetype(sizeof addr_.sun_path)) {
        const qsizetype slash = file.lastIndexOf('/');
        if (slash <= 0)
            return;
        dirFd_ = ::open(file.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirFd_ < 0)
            return;
        file = "/proc/self/fd/" + QByteArray::number(dirFd_) + file.mid(slash);
        if (file.size() >= qsizetype(sizeof addr_.sun_path))
            return;
    }
    std::memcpy(addr_.sun_path, file.constData(), file.size());
    ok_ = true;
}

SocketAddress::~SocketAddress() {
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

} // namespace detail
} // namespace msglayer
