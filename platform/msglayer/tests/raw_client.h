// A raw client of an endpoint's socket for the peers that break the rules (the tests' hostile
// peers and the benchmark): blocking connections and hand-made Send frames.
#pragma once

#include "msglayer/msglayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace msglayer_test {

// A blocking connection to the endpoint of that name; -1 when nobody listens.
inline int RawConnect(const QString& name) {
    const QByteArray p = msglayer::SocketPath(name).toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(),
                std::min<std::size_t>(p.size(), sizeof addr.sun_path - 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The head of a Send frame of message `msg` whose payload is `payloadLen` bytes (the whole
// frame when the payload is empty).
inline std::string SendHead(std::uint32_t serial, std::uint32_t msg, std::uint32_t payloadLen) {
    std::string b;
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put32(1 + 4 * 5 + 4 + payloadLen);
    b.push_back(2);
    for (std::uint32_t v : {serial, msg, 0u, 0u, 0u, payloadLen})
        put32(v);
    return b;
}

inline bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace msglayer_test
