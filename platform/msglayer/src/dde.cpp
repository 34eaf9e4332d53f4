#include "msglayer/dde.h"

#include <tlos/acp.h>

#include <QTimer>

namespace msglayer::dde {

QString EndpointName(const QString& service, const QString& topic) {
    return QStringLiteral("dde:") + service + QLatin1Char('|') + topic;
}

bool SplitPoke(const QByteArray& payload, QString& item, QByteArray& data) {
    const qsizetype nul = payload.indexOf('\0');
    if (nul < 0)
        return false;
    item = QString::fromUtf8(payload.left(nul));
    data = payload.mid(nul + 1);
    return true;
}

bool PokedText(const QByteArray& data, int maxBytes, QString& text) {
    // DDE text ends at its NUL.
    const qsizetype nul = data.indexOf('\0');
    const QByteArray bytes = nul < 0 ? data : data.left(nul);
    text = QString::fromStdString(acp::Decode(bytes.toStdString()));
    return bytes.size() <= maxBytes && !text.contains(QChar(0xFFFD));
}

Server::Server(const QString& service, const QString& topic)
    : endpoint_(std::make_unique<Endpoint>(EndpointName(service, topic))) {
    endpoint_->SetHandler([this](const Message& m) {
        Reply r;
        if (m.msg == kPoke) {
            QString item;
            QByteArray data;
            if (!SplitPoke(m.payload, item, data))
                return r; // no item name: not processed
            r.result = poke_ && poke_(item, data) ? kAck : kNotProcessed;
        } else if (m.msg == kTerminate && close_) {
            // Answered first: the client must not wait while the window works on the file.
            QTimer::singleShot(0, endpoint_.get(), [this] {
                if (close_)
                    close_();
            });
            r.result = kAck;
        }
        return r;
    });
}

Server::~Server() = default;

bool Server::Listen() { return endpoint_->Listen(); }
void Server::Close() { endpoint_->Close(); }
bool Server::IsListening() const { return endpoint_->IsListening(); }

Status PokeAndClose(const QString& service, const QString& topic, const QString& item,
                    const QByteArray& data, int timeoutMs) {
    const QString name = EndpointName(service, topic);
    Message poke;
    poke.msg = kPoke;
    poke.payload = item.toUtf8() + '\0' + data;
    Reply reply;
    Status st = Send(name, poke, &reply, timeoutMs);
    const bool taken = st == Status::Ok && reply.result == kAck;
    // The conversation ends whether or not the poke was taken, as a client ends it.
    Message terminate;
    terminate.msg = kTerminate;
    const Status closed = Send(name, terminate, nullptr, timeoutMs);
    if (st != Status::Ok)
        return st;
    if (!taken)
        return Status::Refused;
    return closed;
}

} // namespace msglayer::dde
