/*
 * Runs an HTTP exchange over a non-blocking IPv4 socket, polling with short sleeps. Connect only
 * starts the connection, and the first Send or Receive waits until it stands. Those two move all
 * the bytes, feed the counters by which OutOfTime judges deadline and speed, and close the socket
 * on an error or time-out, so that a later Receive fails at once. ReadResponse reads the header
 * and then picks a body reader by what the header holds; the two file loops do the same work piece
 * by piece and report progress.
 */
#include "socket_channel.h"

#include "library_state.h"
#include "progress.h"
#include "reply_scanner.h"
#include "tlos/atomic_file.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace sceneconv {

namespace {

using Clock = std::chrono::steady_clock;

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool TimedOut(Clock::time_point start, int timeoutMs) {
    return Clock::now() - start > std::chrono::milliseconds(timeoutMs);
}

bool Resolve(const std::string& host, int port, sockaddr_in& address) {
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // A dotted address needs no lookup; for a name, the first IPv4 result is copied out before the
    // list is freed.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// The header's length value: the text after the colon on the "Content-Length" line.
bool HeaderValue(const std::string& header, const char* pattern, std::string& value) {
    ReplyScanner scanner;
    if (!scanner.Match(pattern, header.c_str()))
        return false;
    const std::string line = scanner.Item(0);
    const std::size_t colon = line.find(':');
    // The value keeps the space after the colon, as in " 150000", which ParseLength skips. The
    // capture already ends before the CR.
    value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    return true;
}

// A length the reader accepts: digits only (after spaces), within the bound.
bool ParseLength(const std::string& text, long long bound, long long& length) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    length = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        length = length * 10 + (text[i] - '0');
        // Testing after each digit means length is at most the bound before it is multiplied, so
        // it cannot overflow. With the bound 33554432, "99999999999" is refused at its eighth
        // digit.
        if (length > bound)
            return false;
    }
    return true;
}

} // namespace

SocketChannel::SocketChannel(const ConnectionSettings& settings)
    : timeoutMs_(settings.socketTimeoutMs), made_(Clock::now()), proxyOn_(settings.proxyOn),
      proxyHost_(settings.proxyHost), proxyPort_(settings.proxyPort) {
    SetDeadline(settings.requestDeadlineMs);
    if (settings.lowSpeedBytesPerSec > 0 && settings.lowSpeedTimeMs > 0) {
        // A stretch lasts at least one time-out, so the floor does not cut off a peer that is
        // silent for less than that. At 100000 bytes a second over 300 ms, 30000 bytes must move
        // in each stretch.
        stretch_ = std::chrono::milliseconds(std::max(settings.lowSpeedTimeMs, timeoutMs_));
        stretchBytes_ = static_cast<long long>(settings.lowSpeedBytesPerSec) * stretch_.count() /
                        1000;
    }
    stretchStart_ = made_;
    area_.reserve(kPieceBytes);
}

void SocketChannel::SetDeadline(int milliseconds) {
    // With a time-out of 200 ms a request for 300 ms becomes 600 ms. The time still counts from
    // the channel's making, so a later call changes the allowance without restarting the clock.
    allowance_ =
        std::chrono::milliseconds(std::max<long long>(milliseconds, 3LL * std::max(timeoutMs_, 0)));
}

bool SocketChannel::OutOfTime() {
    const auto now = Clock::now();
    const long long earning = sent_ + (earnByReceiving_ ? received_ : 0);
    // Multiplying before dividing lets part of a piece earn its share: at a time-out of 200 ms,
    // 60000 bytes earn 200 ms and 15000 earn 50 ms.
    const std::chrono::milliseconds earned(earning * std::max(timeoutMs_, 0) / kPieceBytes);
    bool out = now - made_ > allowance_ + earned;
    if (stretchBytes_ > 0) {
        // The floor counts both directions, whether or not received bytes earn time. The bytes are
        // tested before the clock, so a late check that finds enough of them moved starts a new
        // stretch instead of ending the exchange.
        const long long moved = sent_ + received_;
        if (moved - movedAtStretchStart_ >= stretchBytes_) {
            stretchStart_ = now;
            movedAtStretchStart_ = moved;
        } else if (now - stretchStart_ > stretch_) {
            out = true;
        }
    }
    if (!out)
        return false;
    // -1 tells a time-out from the errno values stored for socket errors. Close leaves it in place
    // for the caller to read.
    lastError_ = -1;
    Close();
    return true;
}

SocketChannel::~SocketChannel() {
    Close();
}

void SocketChannel::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int SocketChannel::Connect(const std::string& host, int port) {
    // Drops any earlier descriptor, which would otherwise leak. The deadline and byte counts run
    // on across a second Connect.
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        std::cerr << "Failed to create socket...\n";
        return -1;
    }
    // With a proxy the connection always goes to the proxy; it gets the absolute URLs as they
    // stand and no tunnel is asked for.
    const std::string& toHost = proxyOn_ ? proxyHost_ : host;
    const int toPort = proxyOn_ ? proxyPort_ : port;
    sockaddr_in address{};
    // The connect's own answer decides; a name that cannot be resolved fails whatever an
    // earlier call left in errno.
    if (Resolve(toHost, toPort, address)) {
        const int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // EINPROGRESS is the usual answer of a non-blocking connect, so 0 does not yet mean
        // connected; a refusal shows up in a later Send or Receive.
        if (rc == 0 || errno == EINPROGRESS) {
            host_ = host;
            port_ = port;
            return 0;
        }
        lastError_ = errno;
    } else {
        lastError_ = EHOSTUNREACH;
    }
    Close();
    ShowLibraryMessage("Failed to connect to server: " + host);
    return -1;
}

int SocketChannel::Send(const char* data, int count) {
    lastError_ = 0;
    const auto start = Clock::now();
    int sent = 0;
    while (sent < count) {
        if (fd_ < 0 || OutOfTime())
            return -1;
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; without it SIGPIPE
        // would by default end the whole process.
        const ssize_t n = ::send(fd_, data + sent, count - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<int>(n);
            sent_ += n;
            continue;
        }
        // These codes mean "not yet": a full buffer, a connection still being made, or an
        // interrupted call. Anything else ends the exchange.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN &&
            errno != EINTR) {
            lastError_ = errno;
            Close();
            return -1;
        }
        // The time-out runs from the start of the call, not from the last bytes taken, and is
        // tested only when the socket takes nothing.
        if (TimedOut(start, timeoutMs_)) {
            lastError_ = -1;
            Close();
            return -1;
        }
        Pause();
    }
    return sent;
}

int SocketChannel::Receive(std::string& out, int atMost) {
    lastError_ = 0;
    const auto start = Clock::now();
    if (atMost > kPieceBytes)
        atMost = kPieceBytes;
    // recv writes straight into the string, so it needs the size and not just the reserved
    // capacity. The clamp above keeps atMost within it.
    area_.resize(kPieceBytes);
    for (;;) {
        if (fd_ < 0 || OutOfTime())
            return -1;
        const ssize_t n = ::recv(fd_, area_.data(), atMost, 0);
        if (n > 0) {
            received_ += n;
            out.assign(area_.data(), static_cast<std::size_t>(n));
            return static_cast<int>(n);
        }
        // The peer closed in good order: the descriptor stays open and lastError_ stays 0, so
        // callers that still expect bytes must treat 0 as a failure themselves.
        if (n == 0)
            return 0;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN && errno != EINTR) {
            lastError_ = errno;
            Close();
            return -1;
        }
        if (TimedOut(start, timeoutMs_)) {
            lastError_ = -1;
            Close();
            return -1;
        }
        Pause();
    }
}

int SocketChannel::ReadHeader(std::string& header) {
    header.clear();
    std::string byte;
    // Reading single bytes stops exactly after the blank line, so the body's first byte is still
    // in the socket for the reader that follows. The size test keeps the subtraction from
    // wrapping.
    while (header.size() < 4 || header.compare(header.size() - 4, 4, "\r\n\r\n") != 0) {
        // An endless header is refused rather than held.
        if (header.size() >= kMaxHeaderBytes || Receive(byte, 1) <= 0)
            return -1;
        header += byte;
    }
    return 0;
}

// The length is the size body must reach in total, not the amount to add. No more than the rest is
// asked for, so whatever follows stays in the socket.
int SocketChannel::ReadExactly(long long length, std::string& body) {
    std::string piece;
    while (static_cast<long long>(body.size()) < length) {
        const long long left = length - static_cast<long long>(body.size());
        if (Receive(piece, static_cast<int>(std::min<long long>(left, kPieceBytes))) <= 0)
            return -1;
        body += piece;
    }
    return 0;
}

int SocketChannel::ReadLine(std::string& line, bool skipLeadingLineEnds) {
    line.clear();
    std::string byte;
    bool leading = skipLeadingLineEnds;
    for (;;) {
        if (line.size() > 1024 || Receive(byte, 1) <= 0)
            return -1;
        const char c = byte[0];
        if (c == '\n') {
            if (leading && line.empty()) {
                // Only one empty line is skipped; a second one is returned as an empty line, which
                // ReadChunked refuses.
                leading = false;
                continue;
            }
            return 0;
        }
        if (c != '\r')
            line += c;
    }
}

int SocketChannel::ReadChunked(std::string& body) {
    std::string line;
    for (bool first = true;; first = false) {
        // Before a later chunk comes the CR LF that ends the previous chunk's data.
        if (ReadLine(line, !first) < 0)
            return -1;
        std::size_t i = 0;
        long long size = 0;
        // Hex digits are read up to the first other character, so "5;x=y" gives 5 and "1F" gives 1
        // * 16 + 15 = 31. The bound is tested at each digit, which also keeps size from
        // overflowing.
        for (; i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
            size = size * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
            if (static_cast<long long>(body.size()) + size > kMaxBodyInMemory)
                return -1;
        }
        if (i == 0)
            return -1; // a size line without hex digits
        // The zero chunk ends the body; the line end after it is left unread in the socket.
        if (size == 0)
            return static_cast<int>(body.size());
        if (ReadExactly(static_cast<long long>(body.size()) + size, body) < 0)
            return -1;
    }
}

int SocketChannel::ReadToClose(std::string& body) {
    std::string piece;
    for (;;) {
        const int n = Receive(piece, kPieceBytes);
        if (n < 0)
            return -1;
        // Here the close is the regular end of the body. The result is 0 and not the length, so
        // the caller takes the size from body.
        if (n == 0)
            return 0;
        if (static_cast<long long>(body.size()) + n > kMaxBodyInMemory)
            return -1;
        body += piece;
    }
}

int SocketChannel::ReadResponse(std::string& body) {
    body.clear();
    std::string header;
    if (ReadHeader(header) < 0)
        return -1;
    std::string value;
    // The order decides: a length wins over the later markers. Each is searched for anywhere in
    // the header and by exact case, so "content-length: 5" does not count, and with no other
    // marker the response fails.
    if (HeaderValue(header, "['Content-Length*\r']", value)) {
        long long length = 0;
        if (!ParseLength(value, kMaxBodyInMemory, length) || ReadExactly(length, body) < 0)
            return -1;
        return static_cast<int>(body.size());
    }
    ReplyScanner scanner;
    if (scanner.Match("['chunked']", header.c_str()))
        return ReadChunked(body);
    // An interim answer has no body; the response that follows it takes another ReadResponse call.
    if (scanner.Match("['Continue']", header.c_str()))
        return 0;
    if (scanner.Match("['Content-Type: image/jpg']", header.c_str()))
        return ReadToClose(body);
    return -1;
}

long long SocketChannel::SendFileBody(std::FILE* file, long long total, QWidget** bar,
                                      QWidget** sentText, QWidget** totalText, int blockSize) {
    auto progress = CUploadThread::Start(bar, sentText, totalText);
    progress->Post(kMsg32874, 0, std::to_string(total));
    std::string block(static_cast<std::size_t>(blockSize), '\0');
    long long sum = 0;
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), file);
        if (n == 0)
            break;
        if (Send(block.data(), static_cast<int>(n)) < 0) {
            progress->Post(kMsg32872, 0);
            return -1;
        }
        sum += static_cast<long long>(n);
        if (progress->EndedWithCancel())
            return -1;
        progress->Post(kMsg32870, 0, std::to_string(sum));
        // The total serves only the display; the file's end stops the loop. 60000 of 240000 bytes
        // give 25, and a total of 0 gives 100 instead of a division by zero.
        progress->Post(kMsg32871, total > 0 ? sum * 100 / total : 100);
    }
    progress->Post(kMsg32872, 0);
    return sum;
}

long long SocketChannel::ReceiveBodyIntoFile(platform::AtomicFile& file, long long maxBytes,
                                             QWidget** bar, QWidget** sentText,
                                             QWidget** totalText) {
    std::string header;
    if (ReadHeader(header) < 0)
        return -1;
    std::string value;
    long long length = 0;
    // Without a usable length the call ends before the progress thread starts and before anything
    // is written.
    if (!HeaderValue(header, "['Content-Length*\r']", value) ||
        !ParseLength(value, maxBytes, length))
        return -1;
    auto progress = CUploadThread::Start(bar, sentText, totalText);
    progress->Post(kMsg32874, 0, std::to_string(length));
    long long got = 0;
    std::string piece;
    while (got < length) {
        const int n =
            Receive(piece, static_cast<int>(std::min<long long>(length - got, kPieceBytes)));
        if (n < 0) {
            progress->Post(kMsg32872, 0);
            return -1;
        }
        if (n == 0)
            break;
        if (!file.Write(piece.data(), piece.size())) {
            progress->Post(kMsg32872, 0);
            return -1;
        }
        got += n;
        progress->Post(kMsg32870, 0, std::to_string(got));
        progress->Post(kMsg32871, length > 0 ? got * 100 / length : 100);
        if (progress->EndedWithCancel())
            return -1;
    }
    progress->Post(kMsg32872, 0);
    // A peer that closes early leaves the loop by the break, so got is short of length and the
    // result is -1, though the finishing message is still posted.
    return got == length ? got : -1;
}

} // namespace sceneconv
