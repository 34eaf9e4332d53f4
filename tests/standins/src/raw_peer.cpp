#include "standins/raw_peer.h"

#include "acceptor.h"
#include "loopback.h"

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

struct RawPeer::Impl {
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
    bool ReadFor(int fd, std::size_t index, std::string& pending, int timeoutMs, Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done(pending)) {
            if (acceptor.stopping() || std::chrono::steady_clock::now() >= end)
                return false;
            std::string data;
            bool timedOut = false;
            const long n = detail::RecvSome(fd, data, 20, &timedOut);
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
        for (const Step& step : script) {
            bool ok = true;
            switch (step.kind) {
            case Step::Kind::kReadUntil:
                ok = ReadFor(fd, index, pending, step.timeoutMs, [&](const std::string& p) {
                    return p.find(step.bytes) != std::string::npos;
                });
                if (ok)
                    pending.erase(0, pending.find(step.bytes) + step.bytes.size());
                break;
            case Step::Kind::kReadBytes:
                ok = ReadFor(fd, index, pending, step.timeoutMs,
                             [&](const std::string& p) { return p.size() >= step.count; });
                if (ok)
                    pending.erase(0, step.count);
                break;
            case Step::Kind::kWrite:
                ok = detail::SendAll(fd, step.bytes);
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
        detail::CloseFd(fd);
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
