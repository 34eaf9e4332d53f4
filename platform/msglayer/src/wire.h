// Frames on the local sockets: a 32-bit length of the body, then the body: kind (8 bits),
// serial, message number, wParam, lParam, result (32 bits each), payload length and payload.
// Little-endian throughout.
#pragma once

#include "msglayer/msglayer.h"

#include <QByteArray>

#include <cstdint>

namespace msglayer::detail {

enum Kind : std::uint8_t { kPost = 1, kSend = 2, kReply = 3 };

struct Frame {
    std::uint8_t kind = kPost;
    std::uint32_t serial = 0;
    std::uint32_t msg = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
    std::int32_t result = 0;
    QByteArray payload;
};

inline constexpr std::uint32_t kMaxPayload = 64u << 20;

QByteArray EncodeFrame(const Frame& f);
Frame FrameOf(const Message& m, std::uint8_t kind);

enum class DecodeResult { Taken, Incomplete, Damaged };
// Takes one whole frame from the front of buf.
DecodeResult DecodeFrame(QByteArray& buf, Frame& out);

// poll() on one descriptor; the events that came, or 0 on timeout.
int WaitFor(int fd, short events, int timeoutMs);
// Writes all bytes to a non-blocking socket, waiting while it is full; false when the peer is
// gone or does not read within the time.
bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs = 5000);

// True when the process at the other end of the connected socket runs as our user.
bool PeerIsSameUser(qintptr fd, std::int64_t* pid = nullptr);

} // namespace msglayer::detail
