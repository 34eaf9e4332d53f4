// The accept loop shared by the socket stand-ins: listens on 127.0.0.1, runs each connection on a
// thread of its own (at most 64), and on Stop waits for all of them, so nothing outlives its
// stand-in.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace standins::detail {

class Acceptor {
public:
    // Called on the connection's thread with the socket (the handler closes it) and the
    // connection's number, counting from 0.
    using Handler = std::function<void(int fd, std::size_t index)>;

    Acceptor() = default;
    ~Acceptor() { Stop(); }
    Acceptor(const Acceptor&) = delete;
    Acceptor& operator=(const Acceptor&) = delete;

    // Starts listening; the port, or 0 on failure.
    int Start(Handler handler);
    void Stop();
    // Set once Stop began; handlers check it in their waits.
    const std::atomic<bool>& stopping() const { return stop_; }

private:
    void Loop();

    Handler handler_;
    int listenFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

} // namespace standins::detail
