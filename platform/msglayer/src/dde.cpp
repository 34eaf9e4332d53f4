#include "msglayer/dde.h"

#include <QTimer>

namespace msglayer::dde {

QString EndpointName(const QString& service, const QString& topic) {
    return QStringLiteral("dde:") + service + QLatin1Char('|') + topic;
}

Server::Server(const QString& service, const QString& topic)
    : endpoint_(std::make_unique<Endpoint>(EndpointName(service, topic))) {
    endpoint_->SetHandler([this](const Message& m) {
        Reply r;
        if (m.msg == kPoke) {
            const qsizetype nul = m.payload.indexOf('\0');
            if (nul < 0)
                return r; // no item name: not processed
            const QString item = QString::fromUtf8(m.payload.left(nul));
            r.result = poke_ && poke_(item, m.payload.mid(nul + 1)) ? kAck : kNotProcessed;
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
