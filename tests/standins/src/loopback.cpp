/*
 * Opens, accepts, reads, writes and closes TCP sockets bound to the loopback address. AcceptFor
 * and RecvSome first go through WaitReadable, which puts a limit on calls that would otherwise
 * block; ConnectLoopback does its own poll for writability. Sockets come back as plain descriptors
 * that the caller owns and ends with CloseFd.
 */
#include "loopback.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace standins::detail {

namespace {
sockaddr_in LoopbackAddress(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}
} // namespace

// `port` is written only on success; on failure the descriptor is closed here.
int ListenLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = LoopbackAddress(0);
    socklen_t len = sizeof a;
    // Binding to port 0 lets the system choose, and getsockname then overwrites `a` with the port
    // it chose, so it has to come after bind.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

int ConnectLoopback(int port, int timeoutMs) {
    // Non-blocking, so that connect returns at once and poll can hold the time limit; the flag is
    // cleared again before the socket is handed out.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a = LoopbackAddress(port);
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        // A refused connection also ends the poll, so SO_ERROR decides whether the connection was
        // made.
        if (::poll(&p, 1, timeoutMs) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0)
            rc = 0;
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

int WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    // poll also returns 1 for a hang-up or a socket error; the accept or recv that follows then
    // reports it.
    return rc < 0 ? -1 : rc;
}

int AcceptFor(int listenFd, int timeoutMs) {
    if (WaitReadable(listenFd, timeoutMs) != 1)
        return -1;
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a write to a closed peer
// into an error; without it SIGPIPE would end the process.
bool SendAll(int fd, const std::string& bytes) {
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

long RecvSome(int fd, std::string& out, int timeoutMs, bool* timedOut) {
    if (timedOut)
        *timedOut = false;
    const int ready = WaitReadable(fd, timeoutMs);
    if (ready == 0) {
        if (timedOut)
            *timedOut = true;
        return 0;
    }
    if (ready < 0)
        return -1;
    char buf[65536];
    ssize_t n;
    do {
        n = ::recv(fd, buf, sizeof buf, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return n < 0 ? -1 : static_cast<long>(n);
}

// Resetting to -1 makes a second call harmless, as the number may by then belong to another file.
void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Uses the steady clock, so a change of the system time does not alter the wait.
void SleepUnlessStopped(int ms, const std::atomic<bool>& stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace standins::detail
