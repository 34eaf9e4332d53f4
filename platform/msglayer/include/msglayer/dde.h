// The DDE hand-off over the message layer: a server is an endpoint named by its service and
// topic; a client pokes an item's data into it (bytes in the system code page, as DDE carries
// them) and then ends the conversation, which the server sees as its link closing. Only the
// user's own processes can reach a server (the message layer checks the peer).
#pragma once

#include "msglayer/msglayer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace msglayer::dde {

inline constexpr std::uint32_t kPoke = 0x03E6;      // payload: item name, NUL, data
inline constexpr std::uint32_t kTerminate = 0x03E1; // the client ends the conversation
// Reply to a poke: taken, or not processed (an item the server does not have).
inline constexpr std::int32_t kAck = 1, kNotProcessed = 0;

QString EndpointName(const QString& service, const QString& topic);

// A poke's payload split into its item name (UTF-8) and its data; false without the NUL after
// the name.
bool SplitPoke(const QByteArray& payload, QString& item, QByteArray& data);
// Poked data as text: up to its NUL, in the system code page. False, with what could be
// decoded in `text`, when it holds more than `maxBytes` or what the code page cannot decode.
bool PokedText(const QByteArray& data, int maxBytes, QString& text);

class Server {
public:
    // The poke handler answers whether it took the data; the close handler runs from the event
    // loop after the message was answered, so it may show windows and open files.
    using PokeHandler = std::function<bool(const QString& item, const QByteArray& data)>;
    using CloseHandler = std::function<void()>;

    Server(const QString& service, const QString& topic);
    ~Server();
    bool Listen();
    void Close();
    bool IsListening() const;
    void OnPoke(PokeHandler h) { poke_ = std::move(h); }
    void OnLinkClosed(CloseHandler h) { close_ = std::move(h); }

private:
    std::unique_ptr<Endpoint> endpoint_;
    PokeHandler poke_;
    CloseHandler close_;
};

// Pokes `data` into `item` and ends the conversation. Ok when the server took the poke;
// Refused also when it answered "not processed".
Status PokeAndClose(const QString& service, const QString& topic, const QString& item,
                    const QByteArray& data, int timeoutMs = kDefaultSendTimeoutMs);

// PokeAndClose for a server that may still be starting: while no server runs, waits for one to
// start listening (woken as its socket appears, not polled) for up to `waitMs`; NoEndpoint when
// none came in that time.
Status PokeAndCloseOnceServed(const QString& service, const QString& topic, const QString& item,
                              const QByteArray& data, int waitMs,
                              int timeoutMs = kDefaultSendTimeoutMs);

} // namespace msglayer::dde
