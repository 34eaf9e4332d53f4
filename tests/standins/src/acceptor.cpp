/*
 * Accepts loopback connections on one thread and runs the handler for each on a worker thread.
 */
#include "acceptor.h"

#include "loopback.h"

namespace standins::detail {

namespace {
constexpr std::size_t kMaxConnections = 64;
}

int Acceptor::Start(Handler handler) {
    handler_ = std::move(handler);
    int port = 0;
    listenFd_ = ListenLoopback(port);
    if (listenFd_ < 0)
        return 0;
    thread_ = std::thread([this] { Loop(); });
    return port;
}

void Acceptor::Loop() {
    while (!stop_) {
        int fd = AcceptFor(listenFd_, 50);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex_);
        // Finished workers stay listed until Stop, so the cap counts every connection taken since
        // Start.
        if (workers_.size() >= kMaxConnections) {
            CloseFd(fd);
            continue;
        }
        const std::size_t index = workers_.size();
        workers_.emplace_back([this, fd, index] { handler_(fd, index); });
    }
}

void Acceptor::Stop() {
    stop_ = true;
    // The accept loop ends first, so workers_ cannot grow while it is walked without the lock.
    if (thread_.joinable())
        thread_.join();
    for (auto& w : workers_)
        w.join();
    workers_.clear();
    CloseFd(listenFd_);
}

} // namespace standins::detail
