// The local message layer between the suite's programs: named endpoints on local sockets in
// the user's runtime folder, carrying small numbered messages with byte payloads. The DDE
// hand-off, window messages between programs and the command channel all travel over it.
//
// - A process opens an Endpoint under a name (a DDE service and topic, a channel endpoint, a
//   window token); names compare without regard to case. Messages to it are handled on the
//   thread that owns the endpoint (the UI thread), from its event loop.
// - Post() hands a message over and returns; Send() waits for the handler's reply. While a
//   thread waits in Send(), messages sent to its own endpoints are still answered, so two
//   programs sending to each other at once do not lock up; posted ones wait until it returns.
// - Messages from one sender to one endpoint arrive in the order they were posted.
// - Only processes of the same user are accepted: both sides check the peer's uid.
// - Payloads are bytes; text encodings are the caller's business.
// - No peer holds up the others: replies are written without blocking, through a queue per peer
//   (a peer whose queue overflows, or that takes nothing for 10 s, is dropped); unfinished frames
//   of all peers together are capped (past it the peer holding the most is dropped); and when the
//   process runs out of descriptors a waiting connection is dropped and the endpoint goes on
//   listening. Each of these is logged.
//
// Sockets live in tlmsg in the user's runtime folder (platform::RuntimeDir()), a folder only the
// user may enter, however deep it lies; a socket's file name is a hash of the folded name. An
// endpoint that cannot listen says why in ErrorString() and in the log.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace msglayer {

struct Message {
    std::uint32_t msg = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
    QByteArray payload;
    bool needsReply = false;    // set on delivery: it came through Send()
    std::int64_t senderPid = 0; // set on delivery
};

struct Reply {
    std::int32_t result = 0;
    QByteArray payload;
};

enum class Status {
    Ok,
    NoEndpoint, // nobody listens under the name
    PeerGone,   // the peer went away before it answered
    Timeout,    // the peer did not answer in time
    Refused,    // the peer belongs to another user, or the socket folder is unsafe
};

inline constexpr int kDefaultSendTimeoutMs = 10000;

class Endpoint : public QObject {
public:
    using Handler = std::function<Reply(const Message&)>;

    explicit Endpoint(const QString& name, QObject* parent = nullptr);
    ~Endpoint() override;

    // Starts listening. False when a live endpoint already has the name or the socket cannot be
    // made (ErrorString() says which); a socket left by a dead process is replaced.
    bool Listen();
    void Close();
    bool IsListening() const;
    const QString& Name() const;
    QString ErrorString() const;

    // The handler's reply goes back to a Send(); for a Post() it is dropped.
    void SetHandler(Handler handler);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

Status Post(const QString& name, const Message& message);
Status Send(const QString& name, const Message& message, Reply* reply = nullptr,
            int timeoutMs = kDefaultSendTimeoutMs);
// True when an endpoint of that name answers.
bool EndpointExists(const QString& name);

// The socket folder (created on first use), or empty when it is missing and cannot be made
// safely.
QString SocketDir();
// The socket path of a name, or empty without a socket folder.
QString SocketPath(const QString& name);

} // namespace msglayer
