#include "local.h"
#include "wire.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace msglayer {
namespace {

using detail::Frame;

constexpr int kConnectTimeoutMs = 2000;
constexpr int kPollSliceMs = 10;

// The sending side uses plain non-blocking sockets with poll(), so it works the same on any
// thread, with or without an event loop, and never runs the event loop itself.
struct ClientConn {
    int fd = -1;
    QByteArray buf;
    std::uint32_t serial = 0;
    ClientConn() = default;
    ClientConn(ClientConn&& o) noexcept
        : fd(std::exchange(o.fd, -1)), buf(std::move(o.buf)), serial(o.serial) {}
    ClientConn& operator=(ClientConn&&) = delete;
    ~ClientConn() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Connections of one thread, kept so that messages to one endpoint keep their order.
std::map<QString, ClientConn>& ThePool() {
    thread_local std::map<QString, ClientConn> pool;
    return pool;
}

// -1 when nobody listens, else a connected socket.
int ConnectSocket(const QString& path) {
    const detail::SocketAddress addr(path);
    if (!addr.Ok())
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, addr.Addr(), addr.Size()) != 0) {
        bool ok = false;
        if (errno == EINPROGRESS || errno == EAGAIN) {
            if (detail::WaitFor(fd, POLLOUT, kConnectTimeoutMs) & POLLOUT) {
                int err = 0;
                socklen_t len = sizeof err;
                ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        if (!ok) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// A connection whose peer has closed reads as readable with nothing to read.
bool Stale(const ClientConn& c) {
    const int ev = detail::WaitFor(c.fd, POLLIN | POLLRDHUP, 0);
    if (ev & (POLLHUP | POLLRDHUP | POLLERR))
        return true;
    if (ev & POLLIN) {
        char b;
        return ::recv(c.fd, &b, 1, MSG_PEEK) <= 0;
    }
    return false;
}

Status Connect(const QString& folded, const QString& name, bool fresh, ClientConn*& out) {
    auto& pool = ThePool();
    auto it = pool.find(folded);
    if (it != pool.end() && (fresh || Stale(it->second))) {
        pool.erase(it);
        it = pool.end();
    }
    if (it == pool.end()) {
        const QString path = SocketPath(name);
        if (path.isEmpty())
            return Status::Refused;
        ClientConn c;
        c.fd = ConnectSocket(path);
        if (c.fd < 0)
            return Status::NoEndpoint;
        if (!detail::PeerIsSameUser(c.fd))
            return Status::Refused;
        it = pool.emplace(folded, std::move(c)).first;
    }
    out = &it->second;
    return Status::Ok;
}

// Reads what is there into the buffer; false when the peer has closed.
bool ReadSome(ClientConn& c) {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.buf.append(chunk, n);
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

} // namespace

Status Post(const QString& name, const Message& message) {
    const QString folded = detail::FoldName(name);
    Endpoint* guard = nullptr;
    if (Endpoint::Impl* local = detail::FindLocal(folded, &guard)) {
        detail::PostLocal(guard, local, message);
        return Status::Ok;
    }
    const QByteArray bytes = detail::EncodeFrame(detail::FrameOf(message, detail::kPost));
    Status st = Status::NoEndpoint;
    // A kept connection may be to a peer that has since gone; try once more on a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClientConn* c = nullptr;
        st = Connect(folded, name, attempt > 0, c);
        if (st != Status::Ok)
            return st;
        if (detail::WriteAll(c->fd, bytes))
            return Status::Ok;
        st = Status::PeerGone;
    }
    ThePool().erase(folded);
    return st;
}

Status Send(const QString& name, const Message& message, Reply* reply, int timeoutMs) {
    const QString folded = detail::FoldName(name);
    Endpoint* guard = nullptr;
    if (Endpoint::Impl* local = detail::FindLocal(folded, &guard)) {
        Reply r = detail::SendLocal(guard, local, message);
        if (reply)
            *reply = std::move(r);
        return Status::Ok;
    }
    ClientConn* c = nullptr;
    Status st = Connect(folded, name, false, c);
    if (st != Status::Ok)
        return st;
    Frame f = detail::FrameOf(message, detail::kSend);
    f.serial = ++c->serial;
    if (!detail::WriteAll(c->fd, detail::EncodeFrame(f))) {
        // The kept connection was dead: the message never reached anybody, so sending again on
        // a new connection cannot deliver it twice.
        st = Connect(folded, name, true, c);
        if (st != Status::Ok)
            return st;
        f.serial = ++c->serial;
        if (!detail::WriteAll(c->fd, detail::EncodeFrame(f))) {
            ThePool().erase(folded);
            return Status::PeerGone;
        }
    }

    QDeadlineTimer deadline(timeoutMs);
    ++detail::SendWaitDepth();
    st = Status::Timeout;
    bool open = true;
    for (;;) {
        if (open)
            open = ReadSome(*c);
        Frame in;
        const auto r = detail::DecodeFrame(c->buf, in);
        if (r == detail::DecodeResult::Damaged) {
            st = Status::PeerGone;
            break;
        }
        if (r == detail::DecodeResult::Taken) {
            if (in.kind != detail::kReply || in.serial != f.serial) {
                st = Status::PeerGone;
                break;
            }
            if (reply)
                *reply = Reply{in.result, std::move(in.payload)};
            st = Status::Ok;
            break;
        }
        if (!open) {
            st = Status::PeerGone;
            break;
        }
        if (deadline.hasExpired())
            break;
        detail::WaitFor(c->fd, POLLIN | POLLRDHUP,
                        static_cast<int>(std::min<qint64>(kPollSliceMs, deadline.remainingTime())));
        detail::PumpIncomingSends();
        // A handler run by the pump may have sent to the same peer and replaced the connection.
        auto it = ThePool().find(folded);
        if (it == ThePool().end() || &it->second != c) {
            st = Status::PeerGone;
            break;
        }
    }
    --detail::SendWaitDepth();
    if (st != Status::Ok)
        ThePool().erase(folded);
    if (detail::SendWaitDepth() == 0)
        detail::ResumeDeferred();
    return st;
}

bool EndpointExists(const QString& name) {
    const QString folded = detail::FoldName(name);
    Endpoint* guard = nullptr;
    if (detail::FindLocal(folded, &guard))
        return true;
    const QString path = SocketPath(name);
    if (path.isEmpty())
        return false;
    const int fd = ConnectSocket(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace msglayer
