#include "standins/raw_peer.h"

#include "acceptor.h"
#include "loopback.h"
#include "standins/test_ca.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace standins {

Step Step::ReadUntil(std::string delimiter, int timeoutMs) {
    return {Kind::kReadUntil, std::move(delimiter), 0, timeoutMs};
}
Step Step::ReadBytes(std::size_t count, int timeoutMs) {
    return {Kind::kReadBytes, {}, count, timeoutMs};
}
Step Step::Write(std::string bytes) {
    return {Kind::kWrite, std::move(bytes), 0, 0};
}
Step Step::Pause(int ms) {
    return {Kind::kPause, {}, 0, ms};
}
Step Step::Close() {
    return {Kind::kClose, {}, 0, 0};
}

Script Trickle(const std::string& piece, int everyMs, int times) {
    Script steps;
    for (int i = 0; i < times; ++i) {
        steps.push_back(Step::Write(piece));
        steps.push_back(Step::Pause(everyMs));
    }
    return steps;
}

namespace {

// One connection's bytes, in the clear or inside a TLS session.
class Wire {
public:
    Wire(int fd, SSL_CTX* tls) : fd_(fd) {
        if (!tls)
            return;
        // The handshake and the reads of a record wait at most this long for a silent client.
        const timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        ssl_ = SSL_new(tls);
        if (!ssl_ || SSL_set_fd(ssl_, fd) != 1 || SSL_accept(ssl_) != 1) {
            SSL_free(ssl_);
            ssl_ = nullptr;
            broken_ = true;
        }
    }
    ~Wire() {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        detail::CloseFd(fd_);
    }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    bool broken() const { return broken_; }
    long Receive(std::string& out, bool* timedOut) {
        if (!ssl_)
            return detail::RecvSome(fd_, out, 20, timedOut);
        *timedOut = false;
        if (SSL_pending(ssl_) == 0) {
            const int ready = detail::WaitReadable(fd_, 20);
            if (ready == 0)
                *timedOut = true;
            if (ready <= 0)
                return ready;
        }
        char buf[16384];
        const int n = SSL_read(ssl_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, std::size_t(n));
            return n;
        }
        const int e = SSL_get_error(ssl_, n);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            *timedOut = true;
            return 0;
        }
        return e == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    bool Send(const std::string& bytes) {
        if (!ssl_)
            return detail::SendAll(fd_, bytes);
        return bytes.empty() ||
               SSL_write(ssl_, bytes.data(), int(bytes.size())) == int(bytes.size());
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool broken_ = false;
};

} // namespace

struct RawPeer::Impl {
    ~Impl() {
        acceptor.Stop();
        if (tls)
            SSL_CTX_free(tls);
    }
    SSL_CTX* tls = nullptr;
    std::vector<Script> scripts;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> received;
    std::size_t finished = 0;
    detail::Acceptor acceptor; // last: stopped first, while the members above are still there

    void Append(std::size_t index, const std::string& data) {
        std::lock_guard lock(mutex);
        received[index] += data;
    }

    // Reads until `done` holds for what this step has read; false on close, error or time-out.
    template <class Done>
    bool ReadFor(Wire& wire, std::size_t index, std::string& pending, int timeoutMs, Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done(pending)) {
            if (acceptor.stopping() || std::chrono::steady_clock::now() >= end)
                return false;
            std::string data;
            bool timedOut = false;
            const long n = wire.Receive(data, &timedOut);
            if (n < 0 || (n == 0 && !timedOut))
                return false;
            Append(index, data);
            pending += data;
        }
        return true;
    }

    void Connection(int fd, std::size_t index) {
        Script script;
        {
            std::lock_guard lock(mutex);
            if (received.size() <= index)
                received.resize(index + 1);
            if (!scripts.empty())
                script = scripts[std::min(index, scripts.size() - 1)];
        }
        Run(fd, index, script);
    }

    void Run(int fd, std::size_t index, const Script& script) {
        std::string pending; // bytes read but not yet consumed by a step
        {
            Wire wire(fd, tls);
            for (const Step& step : wire.broken() ? Script{} : script) {
                bool ok = true;
                switch (step.kind) {
                case Step::Kind::kReadUntil:
                    ok = ReadFor(wire, index, pending, step.timeoutMs, [&](const std::string& p) {
                        return p.find(step.bytes) != std::string::npos;
                    });
                    if (ok)
                        pending.erase(0, pending.find(step.bytes) + step.bytes.size());
                    break;
                case Step::Kind::kReadBytes:
                    ok = ReadFor(wire, index, pending, step.timeoutMs,
                                 [&](const std::string& p) { return p.size() >= step.count; });
                    if (ok)
                        pending.erase(0, step.count);
                    break;
                case Step::Kind::kWrite:
                    ok = wire.Send(step.bytes);
                    break;
                case Step::Kind::kPause:
                    detail::SleepUnlessStopped(step.timeoutMs, acceptor.stopping());
                    break;
                case Step::Kind::kClose:
                    ok = false;
                    break;
                }
                if (!ok)
                    break;
            }
        }
        std::lock_guard lock(mutex);
        ++finished;
        changed.notify_all();
    }
};

RawPeer::RawPeer(std::vector<Script> scripts) : impl_(std::make_unique<Impl>()) {
    impl_->scripts = std::move(scripts);
    port_ = impl_->acceptor.Start(
        [impl = impl_.get()](int fd, std::size_t index) { impl->Connection(fd, index); });
}

RawPeer::RawPeer(std::vector<Script> scripts, const TestCa& ca) : impl_(std::make_unique<Impl>()) {
    impl_->scripts = std::move(scripts);
    impl_->tls = SSL_CTX_new(TLS_server_method());
    if (!impl_->tls || SSL_CTX_use_certificate_chain_file(impl_->tls, ca.certFile().c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(impl_->tls, ca.keyFile().c_str(), SSL_FILETYPE_PEM) != 1)
        return;
    port_ = impl_->acceptor.Start(
        [impl = impl_.get()](int fd, std::size_t index) { impl->Connection(fd, index); });
}

RawPeer::~RawPeer() = default;

std::string RawPeer::HostPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> RawPeer::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

bool RawPeer::WaitForConnections(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->finished >= n; });
}

} // namespace standins
