// A scripted TCP peer on 127.0.0.1 for socket protocols: it accepts connections, runs a script of
// reads and writes on each, and records every byte it received. Made with a test CA it speaks
// TLS with the CA's server certificate: the script then reads and writes inside the TLS session,
// and a close ends the session properly, so that a cut reply looks clean to the client.
//
// Every wait is bounded (Step::timeoutMs), and the peer stops when destroyed.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace standins {

struct Step {
    enum class Kind { kReadUntil, kReadBytes, kWrite, kPause, kClose };
    Kind kind = Kind::kWrite;
    std::string bytes;     // kReadUntil: the text that ends the read; kWrite: what is sent
    std::size_t count = 0; // kReadBytes
    int timeoutMs = 5000;  // kReadUntil/kReadBytes: give up (and close) after this; kPause: length

    static Step ReadUntil(std::string delimiter, int timeoutMs = 5000);
    static Step ReadBytes(std::size_t count, int timeoutMs = 5000);
    static Step Write(std::string bytes);
    static Step Pause(int ms);
    static Step Close();
};
using Script = std::vector<Step>;

// A trickling peer's steps: `piece` written `times` times, `everyMs` apart. Each piece comes well
// inside any idle time-out, so only a limit on the whole exchange or on its speed ends it.
Script Trickle(const std::string& piece, int everyMs, int times);

class TestCa;

class RawPeer {
public:
    // Connection i runs scripts[i]; connections after the last script run the last one again.
    explicit RawPeer(std::vector<Script> scripts);
    RawPeer(std::vector<Script> scripts, const TestCa& ca);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string HostPort() const;

    // What each connection received, in the order the connections came. A connection's entry
    // grows while its script runs.
    std::vector<std::string> Received() const;
    // Waits until n connections have finished their scripts; false after `timeout`.
    bool WaitForConnections(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

} // namespace standins
