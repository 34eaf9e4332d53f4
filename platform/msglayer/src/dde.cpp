#include "msglayer/dde.h"

#include <tlos/acp.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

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
    // No conversation was opened: there is none to end. A server that starts listening just
    // now must not see the end of a link that never reached it.
    if (st == Status::NoEndpoint || st == Status::Refused)
        return st;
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

Status PokeAndCloseOnceServed(const QString& service, const QString& topic, const QString& item,
                              const QByteArray& data, int waitMs, int timeoutMs) {
    if (waitMs <= 0)
        return PokeAndClose(service, topic, item, data, timeoutMs);
    const QDeadlineTimer deadline(waitMs);
    // Watched before the first try, so that a server starting in between is not missed.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const QString dir = SocketDir();
    if (watch >= 0 && !dir.isEmpty())
        ::inotify_add_watch(watch, QFile::encodeName(dir).constData(),
                            IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
    Status st = Status::NoEndpoint;
    // A socket made in the folder wakes the wait. It is bound a moment before it listens: after
    // an event the next try comes soon; the longer slice only bounds a missed event.
    int slice = 250;
    for (;;) {
        st = PokeAndClose(service, topic, item, data, timeoutMs);
        const qint64 left = deadline.remainingTime();
        if (st != Status::NoEndpoint || left == 0)
            break;
        pollfd p{watch, POLLIN, 0};
        if (watch < 0) {
            ::usleep(20000);
        } else if (::poll(&p, 1, int(std::min<qint64>(left, slice))) > 0) {
            char buf[4096];
            while (::read(watch, buf, sizeof buf) > 0) {
            }
            slice = 10;
        } else {
            slice = 250;
        }
    }
    if (watch >= 0)
        ::close(watch);
    return st;
}

} // namespace msglayer::dde
