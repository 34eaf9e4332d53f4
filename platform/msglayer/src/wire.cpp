#include "wire.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace msglayer::detail {
namespace {

constexpr int kBodyHeader = 1 + 4 * 5; // kind, serial, msg, wParam, lParam, result

void Put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Get32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) |
           (std::uint32_t(u[3]) << 24);
}

} // namespace

QByteArray EncodeFrame(const Frame& f) {
    QByteArray b;
    b.reserve(4 + kBodyHeader + 4 + f.payload.size());
    Put32(b, kBodyHeader + 4 + static_cast<std::uint32_t>(f.payload.size()));
    b.append(static_cast<char>(f.kind));
    Put32(b, f.serial);
    Put32(b, f.msg);
    Put32(b, static_cast<std::uint32_t>(f.wParam));
    Put32(b, static_cast<std::uint32_t>(f.lParam));
    Put32(b, static_cast<std::uint32_t>(f.result));
    Put32(b, static_cast<std::uint32_t>(f.payload.size()));
    b.append(f.payload);
    return b;
}

Frame FrameOf(const Message& m, std::uint8_t kind) {
    Frame f;
    f.kind = kind;
    f.msg = m.msg;
    f.wParam = m.wParam;
    f.lParam = m.lParam;
    f.payload = m.payload;
    return f;
}

DecodeResult DecodeFrame(QByteArray& buf, Frame& out) {
    if (buf.size() < 4)
        return DecodeResult::Incomplete;
    const std::uint32_t bodyLen = Get32(buf.constData());
    if (bodyLen < kBodyHeader + 4 || bodyLen > kBodyHeader + 4 + kMaxPayload)
        return DecodeResult::Damaged;
    if (static_cast<std::uint64_t>(buf.size()) < 4ull + bodyLen)
        return DecodeResult::Incomplete;
    const char* p = buf.constData() + 4;
    out.kind = static_cast<std::uint8_t>(p[0]);
    out.serial = Get32(p + 1);
    out.msg = Get32(p + 5);
    out.wParam = static_cast<std::int32_t>(Get32(p + 9));
    out.lParam = static_cast<std::int32_t>(Get32(p + 13));
    out.result = static_cast<std::int32_t>(Get32(p + 17));
    const std::uint32_t payloadLen = Get32(p + 21);
    if (payloadLen != bodyLen - kBodyHeader - 4)
        return DecodeResult::Damaged;
    if (out.kind < kPost || out.kind > kReply)
        return DecodeResult::Damaged;
    out.payload = QByteArray(p + kBodyHeader + 4, static_cast<qsizetype>(payloadLen));
    buf.remove(0, 4 + static_cast<qsizetype>(bodyLen));
    return DecodeResult::Taken;
}

int WaitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0 ? p.revents : 0;
}

bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs) {
    qsizetype done = 0;
    QDeadlineTimer deadline(timeoutMs);
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !deadline.hasExpired()) {
            WaitFor(fd, POLLOUT, static_cast<int>(deadline.remainingTime()));
            continue;
        }
        return false;
    }
    return true;
}

bool PeerIsSameUser(qintptr fd, std::int64_t* pid) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    if (pid)
        *pid = cred.pid;
    return cred.uid == getuid();
}

} // namespace msglayer::detail
