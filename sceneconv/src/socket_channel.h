// One TCP connection of one request: connect (straight or to the proxy), send and receive with a
// time-out while polling a non-blocking socket every 10 ms, a deadline for the whole exchange and
// a floor on its speed, the response reader (header, then the body by Content-Length, by chunks or
// up to the close) and the file transfer loops that drive a progress thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class QWidget;
struct ConnectionSettings;

namespace platform {
class AtomicFile;
}

namespace sceneconv {

// Bounds on what a reply may make the reader hold in memory.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr long long kMaxBodyInMemory = 32LL * 1024 * 1024;
constexpr int kPieceBytes = 60000;

class SocketChannel {
public:
    // The time-out and proxy are copied from the settings now, and the request's deadline
    // starts.
    explicit SocketChannel(const ConnectionSettings& settings);
    ~SocketChannel();
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    int Connect(const std::string& host, int port);
    // Bytes sent, or -1.
    int Send(const char* data, int count);
    int Send(const std::string& bytes) {
        return Send(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Bytes received into `out` (replacing it), 0 when the peer closed, -1 on error or time-out.
    int Receive(std::string& out, int atMost);
    // The body into `body`: its length, or -1.
    int ReadResponse(std::string& body);
    // Sends the open file with progress; bytes sent or -1.
    long long SendFileBody(std::FILE* file, long long total, QWidget** bar, QWidget** sentText,
                           QWidget** totalText, int blockSize = kPieceBytes);
    // Reads a response whose body goes into the file; bytes written, or -1 (also for a length
    // past `maxBytes`, refused before anything is written).
    long long ReceiveBodyIntoFile(platform::AtomicFile& file, long long maxBytes, QWidget** bar,
                                  QWidget** sentText, QWidget** totalText);
    void Close();
    // Takes over a connected non-blocking socket (the reader's tests feed it from a socket pair).
    void Adopt(int fd) {
        Close();
        fd_ = fd;
    }
    int lastError() const { return lastError_; }
    // The whole exchange ends this long after the channel was made (at least three time-outs),
    // plus one time-out for every piece's worth of bytes sent so far (and received, once
    // EarnByReceiving was called).
    void SetDeadline(int milliseconds);
    // Bytes received earn time too: for a body that goes to a file, whose size is bounded by the
    // caller and whose transfer the user sees and may cancel.
    void EarnByReceiving() { earnByReceiving_ = true; }

private:
    int ReadHeader(std::string& header);
    int ReadExactly(long long length, std::string& body);
    int ReadChunked(std::string& body);
    int ReadToClose(std::string& body);
    int ReadLine(std::string& line, bool skipLeadingLineEnds);

    // Past the deadline, or slower than the low speed over a whole stretch: the exchange ends as
    // a time-out does.
    bool OutOfTime();

    int fd_ = -1;
    int timeoutMs_;
    std::chrono::steady_clock::time_point made_;
    std::chrono::milliseconds allowance_{0}; // the deadline before any byte moved
    long long sent_ = 0;
    long long received_ = 0;
    bool earnByReceiving_ = false;
    // The low-speed rule: since `stretchStart_` the bytes moved must reach `stretchBytes_`
    // within `stretch_`; each time they do, a new stretch starts.
    std::chrono::milliseconds stretch_{0};
    long long stretchBytes_ = 0;
    std::chrono::steady_clock::time_point stretchStart_;
    long long movedAtStretchStart_ = 0;
    bool proxyOn_;
    std::string proxyHost_;
    int proxyPort_;
    std::string host_;
    int port_ = 0;
    int lastError_ = 0;
    std::string area_; // the receive area, reused by every receive
};

} // namespace sceneconv
