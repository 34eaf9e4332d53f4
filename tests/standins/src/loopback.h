// Small blocking-socket helpers on 127.0.0.1 with bounded waits, shared by the socket stand-ins.
#pragma once

#include <atomic>
#include <string>

namespace standins::detail {

// A listening socket on 127.0.0.1 with a port the system chooses; -1 on failure.
int ListenLoopback(int& port);
// Connects to 127.0.0.1:port; -1 on failure.
int ConnectLoopback(int port, int timeoutMs);
// Waits up to timeoutMs for the socket to be readable. 1 readable, 0 time-out, -1 error.
int WaitReadable(int fd, int timeoutMs);
// Accepts one connection when one is waiting within timeoutMs; -1 otherwise.
int AcceptFor(int listenFd, int timeoutMs);
// Sends all bytes; false when the peer went away.
bool SendAll(int fd, const std::string& bytes);
// Receives what is there (up to 64 KiB) within timeoutMs: bytes appended, 0 on close or time-out
// with nothing, -1 on error. `timedOut` tells a time-out from a close.
long RecvSome(int fd, std::string& out, int timeoutMs, bool* timedOut = nullptr);
void CloseFd(int& fd);

// Sleeps up to ms, waking early when `stop` becomes true (checked every 10 ms).
void SleepUnlessStopped(int ms, const std::atomic<bool>& stop);

} // namespace standins::detail
