#include "local.h"
#include "wire.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>

#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcMsg, "tessaline.msglayer", QtWarningMsg)

namespace msglayer {

using detail::DecodeFrame;
using detail::DecodeResult;
using detail::Frame;

struct Endpoint::Impl {
    struct Conn {
        QLocalSocket* sock = nullptr;
        QByteArray buf;
        std::deque<Frame> deferred; // posts held back while a reply is awaited
        int depth = 0;
        bool closed = false;
        std::int64_t pid = 0;
    };

    Endpoint* q = nullptr;
    QString name;
    QString folded;
    QLocalServer* server = nullptr;
    Handler handler;
    QString error;
    std::vector<std::shared_ptr<Conn>> conns;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void Accept();
    void Process(const std::shared_ptr<Conn>& c);
    Reply Deliver(const Frame& f, std::int64_t pid, bool needsReply);
    void Drop(const std::shared_ptr<Conn>& c);
    void CloseAll();
};

namespace {

struct LocalRegistry {
    std::mutex mutex;
    std::map<QString, std::pair<Endpoint*, Endpoint::Impl*>> byName;
};

LocalRegistry& Registry() {
    static LocalRegistry* r = new LocalRegistry;
    return *r;
}

thread_local std::vector<Endpoint::Impl*> t_endpoints;

// Serialises taking over a socket name between processes.
class NameLock {
public:
    explicit NameLock(const QString& socketPath) {
        const QByteArray p = (socketPath + QStringLiteral(".lock")).toLocal8Bit();
        fd_ = open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~NameLock() {
        if (fd_ >= 0)
            close(fd_);
    }

private:
    int fd_ = -1;
};

} // namespace

int& detail::SendWaitDepth() {
    thread_local int depth = 0;
    return depth;
}

Endpoint::Impl* detail::FindLocal(const QString& folded, Endpoint** guard) {
    LocalRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(folded);
    if (it == r.byName.end())
        return nullptr;
    *guard = it->second.first;
    return it->second.second;
}

Reply Endpoint::Impl::Deliver(const Frame& f, std::int64_t pid, bool needsReply) {
    Message m;
    m.msg = f.msg;
    m.wParam = f.wParam;
    m.lParam = f.lParam;
    m.payload = f.payload;
    m.needsReply = needsReply;
    m.senderPid = pid;
    if (!handler)
        return {};
    try {
        return handler(m);
    } catch (const std::exception& e) {
        qCWarning(lcMsg) << "handler of" << name << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcMsg) << "handler of" << name << "failed";
    }
    return {};
}

void Endpoint::Impl::Drop(const std::shared_ptr<Conn>& c) {
    if (c->closed)
        return;
    c->closed = true;
    c->sock->disconnect(q);
    c->sock->abort();
    c->sock->deleteLater();
    std::erase(conns, c);
}

void Endpoint::Impl::Accept() {
    while (server && server->hasPendingConnections()) {
        QLocalSocket* s = server->nextPendingConnection();
        auto c = std::make_shared<Conn>();
        c->sock = s;
        if (!detail::PeerIsSameUser(s->socketDescriptor(), &c->pid)) {
            qCWarning(lcMsg) << "refused a peer of another user on" << name;
            s->abort();
            s->deleteLater();
            continue;
        }
        conns.push_back(c);
        qCDebug(lcMsg) << "accepted on" << name << "from" << c->pid;
        std::weak_ptr<Conn> weak = c;
        QObject::connect(s, &QLocalSocket::readyRead, q, [this, weak] {
            if (auto c = weak.lock())
                Process(c);
        });
        QObject::connect(s, &QLocalSocket::disconnected, q, [this, weak] {
            auto c = weak.lock();
            // Posts that arrived before the peer left are still delivered.
            if (c && c->depth == 0) {
                Process(c);
                Drop(c);
            }
        });
        if (s->bytesAvailable() > 0)
            Process(c);
    }
}

void Endpoint::Impl::Process(const std::shared_ptr<Conn>& c) {
    if (c->closed)
        return;
    std::weak_ptr<bool> life = alive;
    // A nested call (from a handler's own event loop or a Send() wait) answers sends only, so
    // posts keep their order.
    const bool sendsOnly = c->depth > 0 || detail::SendWaitDepth() > 0;
    ++c->depth;
    for (;;) {
        if (!c->closed)
            c->buf += c->sock->readAll();
        Frame f;
        bool have = false;
        if (!sendsOnly && !c->deferred.empty()) {
            f = std::move(c->deferred.front());
            c->deferred.pop_front();
            have = true;
        } else {
            const DecodeResult r = DecodeFrame(c->buf, f);
            if (r == DecodeResult::Damaged) {
                qCWarning(lcMsg) << "damaged frame on" << name;
                Drop(c);
                break;
            }
            if (r == DecodeResult::Incomplete)
                break;
            have = true;
            if (f.kind == detail::kPost && sendsOnly) {
                c->deferred.push_back(std::move(f));
                continue;
            }
        }
        if (!have)
            break;
        if (f.kind == detail::kPost) {
            Deliver(f, c->pid, false);
        } else if (f.kind == detail::kSend) {
            const Reply rep = Deliver(f, c->pid, true);
            if (life.expired())
                return;
            if (!c->closed) {
                Frame out;
                out.kind = detail::kReply;
                out.serial = f.serial;
                out.msg = f.msg;
                out.result = rep.result;
                out.payload = rep.payload;
                // Written past Qt's buffer, so the reply leaves at once even when this thread
                // is waiting in a Send() of its own and runs no event loop.
                if (!detail::WriteAll(static_cast<int>(c->sock->socketDescriptor()),
                                      detail::EncodeFrame(out)))
                    Drop(c);
            }
        } else {
            Drop(c);
            break;
        }
        if (life.expired())
            return;
        if (c->closed && c->deferred.empty() && c->buf.isEmpty())
            break;
    }
    --c->depth;
    if (c->depth == 0 && !c->closed && c->deferred.empty() &&
        c->sock->state() != QLocalSocket::ConnectedState)
        Drop(c);
}

void Endpoint::Impl::CloseAll() {
    {
        LocalRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        auto it = r.byName.find(folded);
        if (it != r.byName.end() && it->second.second == this)
            r.byName.erase(it);
    }
    std::erase(t_endpoints, this);
    for (auto c : std::vector(conns))
        Drop(c);
    if (server) {
        server->close();
        server->deleteLater();
        server = nullptr;
    }
}

Endpoint::Endpoint(const QString& name, QObject* parent) : QObject(parent), d(new Impl) {
    d->q = this;
    d->name = name;
    d->folded = detail::FoldName(name);
}

Endpoint::~Endpoint() {
    d->CloseAll();
}

bool Endpoint::Listen() {
    if (d->server)
        return true;
    const QString path = SocketPath(d->name);
    if (path.isEmpty()) {
        d->error = QStringLiteral("no safe socket folder");
        return false;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    {
        NameLock lock(path);
        // Checked first: listen() with access options renames its socket over any old file.
        if (QFileInfo::exists(path)) {
            if (EndpointExists(d->name)) {
                d->error = QStringLiteral("the name is in use");
                delete server;
                return false;
            }
            QLocalServer::removeServer(path); // left behind by a process that died
        }
        if (!server->listen(path)) {
            d->error = server->errorString();
            delete server;
            return false;
        }
    }
    d->server = server;
    connect(server, &QLocalServer::newConnection, this, [this] { d->Accept(); });
    {
        LocalRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        r.byName[d->folded] = {this, d.get()};
    }
    t_endpoints.push_back(d.get());
    return true;
}

void Endpoint::Close() {
    d->CloseAll();
}

bool Endpoint::IsListening() const {
    return d->server != nullptr;
}

const QString& Endpoint::Name() const {
    return d->name;
}

QString Endpoint::ErrorString() const {
    return d->error;
}

void Endpoint::SetHandler(Handler handler) {
    d->handler = std::move(handler);
}

// ---- delivery within the process ----

void detail::PostLocal(Endpoint* guard, Endpoint::Impl* impl, const Message& m) {
    const Frame f = detail::FrameOf(m, detail::kPost);
    std::weak_ptr<bool> life = impl->alive;
    QMetaObject::invokeMethod(
        guard,
        [impl, f, life] {
            if (!life.expired() && impl->server)
                impl->Deliver(f, QCoreApplication::applicationPid(), false);
        },
        Qt::QueuedConnection);
}

Reply detail::SendLocal(Endpoint* guard, Endpoint::Impl* impl, const Message& m) {
    const Frame f = detail::FrameOf(m, detail::kSend);
    const std::int64_t pid = QCoreApplication::applicationPid();
    if (guard->thread() == QThread::currentThread())
        return impl->Deliver(f, pid, true);
    Reply rep;
    std::weak_ptr<bool> life = impl->alive;
    QMetaObject::invokeMethod(
        guard,
        [impl, &f, &rep, life, pid] {
            if (!life.expired() && impl->server)
                rep = impl->Deliver(f, pid, true);
        },
        Qt::BlockingQueuedConnection);
    return rep;
}

void detail::PumpIncomingSends() {
    for (Endpoint::Impl* impl : std::vector(t_endpoints)) {
        if (!impl->server)
            continue;
        std::weak_ptr<bool> life = impl->alive;
        impl->server->waitForNewConnection(0);
        if (life.expired())
            continue;
        impl->Accept();
        for (auto c : std::vector(impl->conns)) {
            if (life.expired())
                break;
            if (c->closed)
                continue;
            if (c->sock->bytesAvailable() == 0)
                c->sock->waitForReadyRead(0);
            if (life.expired())
                break;
            impl->Process(c);
        }
    }
}

void detail::ResumeDeferred() {
    for (Endpoint::Impl* impl : t_endpoints) {
        bool any = false;
        for (auto& c : impl->conns)
            any |= !c->deferred.empty() || !c->buf.isEmpty();
        if (!any)
            continue;
        std::weak_ptr<bool> life = impl->alive;
        QMetaObject::invokeMethod(
            impl->q,
            [impl, life] {
                if (life.expired())
                    return;
                for (auto c : std::vector(impl->conns))
                    impl->Process(c);
            },
            Qt::QueuedConnection);
    }
}

} // namespace msglayer
