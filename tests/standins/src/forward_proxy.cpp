/*
 * Serves one HTTP request per connection, on the acceptor's worker threads. Serve reads the
 * request head, checks the credentials, then the target, and connects to the loopback port it
 * names; a refused login or target, or a failed connection, is answered through Reply. Once
 * connected, a tunnel gets a 200 line, while a plain request is sent on with a rewritten head, and
 * Relay then copies bytes both ways. The record of requests is shared by these threads and the
 * test, so it is touched only under the mutex.
 */
#include "standins/forward_proxy.h"

#include "acceptor.h"
#include "base64.h"
#include "loopback.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace standins {

namespace {

constexpr std::size_t kMaxHead = 64 * 1024;
constexpr int kIdleLimitMs = 10000;

bool LowerEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Head {
    std::string method, target, version;
    std::vector<std::pair<std::string, std::string>> headers;

    std::string Get(std::string_view name) const {
        for (const auto& [k, v] : headers)
            if (LowerEquals(k, name))
                return v;
        return {};
    }
};

bool ParseHead(const std::string& text, Head& head) {
    std::size_t pos = text.find("\r\n");
    const std::string line = text.substr(0, pos);
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos)
        return false;
    head.method = line.substr(0, a);
    head.target = line.substr(a + 1, b - a - 1);
    head.version = line.substr(b + 1);
    // Serve passes the head with its last line end but without the blank line, so after the last
    // field pos + 2 equals the size and the loop ends.
    while (pos != std::string::npos && pos + 2 < text.size()) {
        const std::size_t start = pos + 2;
        pos = text.find("\r\n", start);
        const std::string field = text.substr(start, pos - start);
        if (field.empty())
            break;
        const std::size_t colon = field.find(':');
        if (colon == std::string::npos)
            return false;
        std::size_t v = colon + 1;
        while (v < field.size() && field[v] == ' ')
            ++v;
        head.headers.emplace_back(field.substr(0, colon), field.substr(v));
    }
    return true;
}

// Only the loopback host is ever a target: "127.0.0.1:port" or "localhost:port".
bool LoopbackPort(const std::string& hostPort, int defaultPort, int& port) {
    const std::size_t colon = hostPort.rfind(':');
    const std::string host = colon == std::string::npos ? hostPort : hostPort.substr(0, colon);
    if (host != "127.0.0.1" && !LowerEquals(host, "localhost"))
        return false;
    port = defaultPort;
    if (colon != std::string::npos) {
        char* end = nullptr;
        // Text after the digits is refused, and so is an empty port, which reads as 0:
        // "localhost:8080" gives 8080, "localhost:" and "localhost:80x" give false.
        const long p = std::strtol(hostPort.c_str() + colon + 1, &end, 10);
        if (*end != '\0' || p < 1 || p > 65535)
            return false;
        port = static_cast<int>(p);
    }
    return true;
}

// Closes after the peer has read what was sent: a close with unread request bytes would reset the
// connection and could lose the answer.
void CloseGracefully(int& fd) {
    ::shutdown(fd, SHUT_WR);
    std::string sink;
    for (int i = 0; i < 20 && detail::RecvSome(fd, sink, 25) > 0; ++i)
        sink.clear();
    detail::CloseFd(fd);
}

// Copies bytes in both directions until both sides have ended, an error or failed send occurs, no
// data moves for the idle limit, or the proxy stops. The sockets stay open for the caller to
// close.
void Relay(int a, int b, const std::atomic<bool>& stop) {
    bool openA = true, openB = true;
    auto idleSince = std::chrono::steady_clock::now();
    while (!stop && (openA || openB)) {
        pollfd p[2] = {{a, static_cast<short>(openA ? POLLIN : 0), 0},
                       {b, static_cast<short>(openB ? POLLIN : 0), 0}};
        // Wakes at least every 100 ms, so a stop or the idle limit is noticed on a silent
        // connection.
        const int rc = ::poll(p, 2, 100);
        if (rc < 0)
            return;
        if (rc == 0) {
            if (std::chrono::steady_clock::now() - idleSince >
                std::chrono::milliseconds(kIdleLimitMs))
                return;
            continue;
        }
        idleSince = std::chrono::steady_clock::now();
        for (int side = 0; side < 2; ++side) {
            if (!(p[side].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int from = side == 0 ? a : b;
            const int to = side == 0 ? b : a;
            std::string data;
            const long n = detail::RecvSome(from, data, 0);
            // An end from one side is passed on as a write shutdown to the other, whose own data
            // may still be on its way: a client that has finished sending still gets its answer.
            if (n <= 0) {
                (side == 0 ? openA : openB) = false;
                ::shutdown(to, SHUT_WR);
                if (n < 0)
                    return;
            } else if (!detail::SendAll(to, data)) {
                return;
            }
        }
    }
}

} // namespace

using detail::Acceptor;

struct ForwardProxy::Impl {
    std::string user, password;
    std::mutex mutex;
    std::vector<Seen> seen;
    Acceptor acceptor; // last: stopped first, while the members above are still there

    void Remember(const Seen& s) {
        std::lock_guard lock(mutex);
        seen.push_back(s);
    }

    void Reply(int& fd, Seen& s, int status, const char* reason, const char* extra = "") {
        s.answer = status;
        // Recorded before it is sent, so a test that has the answer also finds the request in the
        // record.
        Remember(s);
        detail::SendAll(fd, "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra +
                                "Content-Length: 0\r\nConnection: close\r\n\r\n");
        CloseGracefully(fd);
    }

    void Serve(int fd) {
        std::string buffer;
        std::size_t end = std::string::npos;
        const auto start = std::chrono::steady_clock::now();
        while (!acceptor.stopping() && (end = buffer.find("\r\n\r\n")) == std::string::npos) {
            // The time runs from the start and not from the last read, so a client that trickles
            // its head is cut off too.
            if (buffer.size() > kMaxHead ||
                std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kIdleLimitMs))
                return detail::CloseFd(fd);
            bool timedOut = false;
            if (detail::RecvSome(fd, buffer, 100, &timedOut) <= 0 && !timedOut)
                return detail::CloseFd(fd);
        }
        Head head;
        if (end == std::string::npos || !ParseHead(buffer.substr(0, end + 2), head))
            return detail::CloseFd(fd);
        // Bytes past the blank line were read along with the head: the start of a body or of the
        // tunnelled data. They must go upstream before Relay reads on, or they would be lost or
        // out of order.
        std::string rest = buffer.substr(end + 4);

        Seen s;
        s.method = head.method;
        s.target = head.target;
        s.proxyAuthorization = head.Get("Proxy-Authorization");
        s.authorized = user.empty() ||
                       s.proxyAuthorization == "Basic " + detail::Base64(user + ":" + password);
        if (!s.authorized)
            return Reply(fd, s, 407, "Proxy Authentication Required",
                         "Proxy-Authenticate: Basic realm=\"standin\"\r\n");

        int port = 0;
        std::string forwardHead;
        if (head.method == "CONNECT") {
            if (!LoopbackPort(head.target, 443, port))
                return Reply(fd, s, 403, "Forbidden");
        } else {
            const std::string scheme = "http://";
            if (head.target.compare(0, scheme.size(), scheme) != 0)
                return Reply(fd, s, 400, "Bad Request");
            const std::size_t slash = head.target.find('/', scheme.size());
            const std::string hostPort = head.target.substr(scheme.size(), slash - scheme.size());
            if (!LoopbackPort(hostPort, 80, port))
                return Reply(fd, s, 403, "Forbidden");
            const std::string path = slash == std::string::npos ? "/" : head.target.substr(slash);
            forwardHead = head.method + " " + path + " " + head.version + "\r\n";
            for (const auto& [k, v] : head.headers) {
                // These headers concern only the hop between client and proxy; passing on the
                // credentials would show them to the target server.
                if (LowerEquals(k, "Proxy-Authorization") || LowerEquals(k, "Proxy-Connection") ||
                    LowerEquals(k, "Connection") || LowerEquals(k, "Keep-Alive"))
                    continue;
                forwardHead += k + ": " + v + "\r\n";
            }
            // One request per connection keeps the forwarding a plain byte copy.
            forwardHead += "Connection: close\r\n\r\n";
        }
        int upstream = detail::ConnectLoopback(port, 2000);
        if (upstream < 0)
            return Reply(fd, s, 502, "Bad Gateway");
        // 200 is noted once the target is connected; the status the target itself answers with
        // goes through Relay unread.
        s.answer = 200;
        Remember(s);
        const bool started =
            head.method == "CONNECT"
                ? detail::SendAll(fd, "HTTP/1.1 200 Connection established\r\n\r\n")
                : detail::SendAll(upstream, forwardHead);
        if (started && (rest.empty() || detail::SendAll(upstream, rest)))
            Relay(fd, upstream, acceptor.stopping());
        detail::CloseFd(upstream);
        detail::CloseFd(fd);
    }
};

ForwardProxy::ForwardProxy(std::string user, std::string password)
    : impl_(std::make_unique<Impl>()) {
    impl_->user = std::move(user);
    impl_->password = std::move(password);
    // The raw pointer stays good for the workers: destroying Impl stops the acceptor first, which
    // joins them.
    port_ = impl_->acceptor.Start([impl = impl_.get()](int fd, std::size_t) { impl->Serve(fd); });
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
ForwardProxy::~ForwardProxy() = default;

std::string ForwardProxy::HostPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<ForwardProxy::Seen> ForwardProxy::Requests() const {
    // The list is copied under the lock, since workers may add to it while the test reads the
    // result.
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

} // namespace standins
