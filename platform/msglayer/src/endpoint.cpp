#include "local.h"
#include "wire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcMsg, "tessaline.msglayer", QtWarningMsg)

namespace msglayer {

using detail::DecodeFrame;
using detail::DecodeResult;
using detail::Frame;

// Limits that keep one peer from holding up or exhausting the others.
constexpr qsizetype kMaxQueuedReply = qsizetype(detail::kMaxPayload) + (1 << 20); // per peer
constexpr int kStalledPeerMs = 10000; // a peer that takes none of its replies this long goes
constexpr qint64 kMaxReceiving = 2 * qint64(detail::kMaxPayload) + (1 << 20); // a thread
constexpr qsizetype kReadSlice = 64 * 1024;
// One program's connections to this thread's endpoints together; a program of the suite needs a
// few, so a peer past this is looping or flooding.
constexpr int kMaxConnsPerPeer = 16;
// Descriptors kept for peers that hold no connection yet, so a flood spread over several
// programs still leaves room for a newcomer.
constexpr int kReservedFds = 16;

struct Endpoint::Impl {
    struct Conn {
        int fd = -1;
        QSocketNotifier* readable = nullptr;
        QSocketNotifier* writable = nullptr;
        QByteArray buf; // received, not yet taken as frames
        QByteArray out; // replies the peer has not taken yet, from outPos on
        qsizetype outPos = 0;
        QDeadlineTimer stalled;     // runs while replies wait
        std::deque<Frame> deferred; // posts held back while a reply is awaited
        int depth = 0;
        bool closed = false;
        bool eof = false; // the peer has closed its side
        std::int64_t pid = 0;
    };

    Endpoint* q = nullptr;
    QString name;
    QString folded;
    QString path;
    int listenFd = -1;
    QSocketNotifier* listener = nullptr;
    QTimer* stallCheck = nullptr;
    int refusedSinceLog = 0;
    QDeadlineTimer nextRefusalLog;
    Handler handler;
    QString error;
    std::vector<std::shared_ptr<Conn>> conns;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool Bind();
    void Accept();
    void RefuseOne(const char* why);
    bool TakesMoreFrom(std::int64_t pid);
    void Process(const std::shared_ptr<Conn>& c);
    void Read(const std::shared_ptr<Conn>& c);
    static void DropPastReceiveCap();
    void Queue(const std::shared_ptr<Conn>& c, const QByteArray& bytes);
    void Flush(const std::shared_ptr<Conn>& c);
    void CheckStalled();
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

// The endpoints of this thread. A thread's own list goes before the objects of static life
// (at the end of the process, the main thread's), and an endpoint such an object holds is closed
// after it: the flag, which needs no end of its own, says the list is no more.
thread_local bool t_endpointsGone = false;
struct ThreadEndpoints : std::vector<Endpoint::Impl*> {
    ~ThreadEndpoints() { t_endpointsGone = true; }
};
thread_local ThreadEndpoints t_endpoints;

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
    // The notifiers may be the ones whose signal runs now.
    for (QSocketNotifier* n : {c->readable, c->writable}) {
        n->setEnabled(false);
        n->disconnect();
        n->deleteLater();
    }
    ::close(c->fd);
    c->fd = -1;
    c->out.clear();
    c->buf.clear();
    std::erase(conns, c);
}

// A descriptor kept free for the moment the process runs out of them: it lets a waiting
// connection be taken and closed, so the listening socket neither spins nor gives up.
static int& SpareFd() {
    static int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return fd;
}

void Endpoint::Impl::RefuseOne(const char* why) {
    ++refusedSinceLog;
    if (nextRefusalLog.hasExpired()) {
        qCWarning(lcMsg) << "cannot accept on" << name << "(" << why << "):" << refusedSinceLog
                         << "connection(s) dropped; still listening";
        refusedSinceLog = 0;
        nextRefusalLog.setRemainingTime(1000);
    }
}

namespace {

// Descriptors this process may still open; 0 when it cannot tell (it is out of them).
int FreeDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return INT_MAX;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return 0;
    long open = -1; // the folder's own descriptor
    while (const dirent* e = ::readdir(d))
        open += e->d_name[0] != '.';
    ::closedir(d);
    const long free = static_cast<long>(limit.rlim_cur) - open;
    return static_cast<int>(std::clamp(free, 0L, long(INT_MAX)));
}

} // namespace

// A program may hold only so many connections, and once descriptors run low only a program
// that holds none yet gets one: a flood from one program, or a few, silences nobody else.
bool Endpoint::Impl::TakesMoreFrom(std::int64_t pid) {
    int held = 0;
    for (Impl* impl : t_endpoints)
        for (const auto& conn : impl->conns)
            held += conn->pid == pid && !conn->closed;
    if (held >= kMaxConnsPerPeer)
        return false;
    return held == 0 || FreeDescriptors() >= kReservedFds;
}

void Endpoint::Impl::Accept() {
    while (listenFd >= 0) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            if (err == EINTR || err == ECONNABORTED)
                continue;
            if (err == EAGAIN || err == EWOULDBLOCK)
                return;
            RefuseOne(strerror(err));
            int& spare = SpareFd();
            if (spare >= 0) {
                ::close(spare);
                const int dropped = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                const int again = errno;
                if (dropped >= 0)
                    ::close(dropped);
                spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (dropped >= 0)
                    continue;
                if (again == EAGAIN || again == EWOULDBLOCK)
                    return;
            }
            // Nothing to take it with: listen again a moment later rather than spin.
            listener->setEnabled(false);
            std::weak_ptr<bool> life = alive;
            QTimer::singleShot(100, q, [this, life] {
                if (life.expired() || !listener)
                    return;
                listener->setEnabled(true);
                Accept();
            });
            return;
        }
        auto c = std::make_shared<Conn>();
        c->fd = fd;
        if (!detail::PeerIsSameUser(fd, &c->pid)) {
            qCWarning(lcMsg) << "refused a peer of another user on" << name;
            ::close(fd);
            continue;
        }
        if (!TakesMoreFrom(c->pid)) {
            RefuseOne("the peer holds its share of connections");
            ::close(fd);
            continue;
        }
        c->readable = new QSocketNotifier(fd, QSocketNotifier::Read, q);
        c->writable = new QSocketNotifier(fd, QSocketNotifier::Write, q);
        c->writable->setEnabled(false);
        conns.push_back(c);
        qCDebug(lcMsg) << "accepted on" << name << "from" << c->pid;
        std::weak_ptr<Conn> weak = c;
        QObject::connect(c->readable, &QSocketNotifier::activated, q, [this, weak] {
            if (auto c = weak.lock())
                Process(c);
        });
        QObject::connect(c->writable, &QSocketNotifier::activated, q, [this, weak] {
            if (auto c = weak.lock())
                Flush(c);
        });
    }
}

// Reads what the peer sent. Unfinished frames of all peers together stay under a cap: past it,
// the peer holding the most goes (a normal request is small, so it is never that one).
void Endpoint::Impl::Read(const std::shared_ptr<Conn>& c) {
    for (qsizetype got = 0; !c->closed && !c->eof && got < 16 * kReadSlice;) {
        const qsizetype old = c->buf.size();
        c->buf.resize(old + kReadSlice);
        const ssize_t n = ::recv(c->fd, c->buf.data() + old, kReadSlice, 0);
        c->buf.resize(old + std::max<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            c->eof = true;
            c->readable->setEnabled(false);
            return;
        }
        got += n;
        DropPastReceiveCap();
    }
}

// The cap holds for the endpoints of this thread together (a program has one per window), so
// that many names do not multiply it.
void Endpoint::Impl::DropPastReceiveCap() {
    for (;;) {
        qint64 total = 0;
        std::pair<Impl*, std::shared_ptr<Conn>> largest{nullptr, nullptr};
        for (Impl* impl : t_endpoints)
            for (const auto& conn : impl->conns) {
                total += conn->buf.size();
                if (!largest.second || conn->buf.size() > largest.second->buf.size())
                    largest = {impl, conn};
            }
        if (total <= kMaxReceiving || !largest.first)
            return;
        qCWarning(lcMsg) << "dropped a peer of" << largest.first->name << "holding"
                         << largest.second->buf.size() << "bytes of unfinished frames";
        largest.first->Drop(largest.second);
    }
}

// Replies leave without waiting: what the peer does not take now waits in its queue and goes
// when its socket has room, also while this thread waits in a Send() of its own. A peer whose
// queue overflows, or who takes nothing for a while, is dropped.
void Endpoint::Impl::Queue(const std::shared_ptr<Conn>& c, const QByteArray& bytes) {
    if (c->out.size() - c->outPos + bytes.size() > kMaxQueuedReply) {
        qCWarning(lcMsg) << "dropped a peer of" << name << "that does not read its replies";
        Drop(c);
        return;
    }
    if (c->outPos == c->out.size()) {
        c->out.clear();
        c->outPos = 0;
        c->stalled.setRemainingTime(kStalledPeerMs);
    }
    c->out += bytes;
    Flush(c);
}

void Endpoint::Impl::Flush(const std::shared_ptr<Conn>& c) {
    while (!c->closed && c->outPos < c->out.size()) {
        const ssize_t n = ::send(c->fd, c->out.constData() + c->outPos, c->out.size() - c->outPos,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c->outPos += n;
            c->stalled.setRemainingTime(kStalledPeerMs);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Drop(c); // the peer is gone
        return;
    }
    if (c->closed)
        return;
    const bool waiting = c->outPos < c->out.size();
    c->writable->setEnabled(waiting);
    if (!waiting) {
        c->out.clear();
        c->outPos = 0;
    } else if (!stallCheck->isActive()) {
        stallCheck->start();
    }
}

void Endpoint::Impl::CheckStalled() {
    bool waiting = false;
    for (auto c : std::vector(conns)) {
        if (c->outPos >= c->out.size())
            continue;
        if (c->stalled.hasExpired()) {
            qCWarning(lcMsg) << "dropped a peer of" << name << "that took no reply for"
                             << kStalledPeerMs << "ms";
            Drop(c);
        } else {
            waiting = true;
        }
    }
    if (!waiting)
        stallCheck->stop();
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
        Read(c);
        if (life.expired())
            return;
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
                Queue(c, detail::EncodeFrame(out));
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
    if (c->depth == 0 && !c->closed && c->deferred.empty() && c->eof)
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
    if (!t_endpointsGone)
        std::erase(t_endpoints, this);
    for (auto c : std::vector(conns))
        Drop(c);
    if (listenFd >= 0) {
        {
            NameLock lock(path);
            ::unlink(QFile::encodeName(path).constData());
        }
        listener->setEnabled(false);
        listener->deleteLater();
        listener = nullptr;
        stallCheck->stop();
        stallCheck->deleteLater();
        stallCheck = nullptr;
        ::close(listenFd);
        listenFd = -1;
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
    if (d->listenFd >= 0)
        return true;
    if (!d->Bind())
        qCWarning(lcMsg).noquote() << "cannot listen as" << d->name << "-" << d->error;
    return d->listenFd >= 0;
}

bool Endpoint::Impl::Bind() {
    path = SocketPath(name);
    if (path.isEmpty()) {
        const QString dir = detail::WantedSocketDir();
        error = dir.isEmpty() ? QStringLiteral("there is no runtime folder to keep the socket in")
                              : QStringLiteral("the socket folder %1 cannot be made, or is not "
                                               "this user's own and closed to others")
                                    .arg(dir);
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    const detail::SocketAddress addr(path);
    if (!addr.Ok()) {
        error = QStringLiteral("the socket folder of %1 cannot be opened").arg(path);
        return false;
    }
    (void)SpareFd();
    int fd = -1;
    {
        NameLock lock(path);
        if (QFileInfo::exists(path)) {
            if (EndpointExists(name)) {
                error = QStringLiteral("another program already listens under the name");
                return false;
            }
            ::unlink(file.constData()); // left behind by a process that died
        }
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // The folder is closed to others already; the socket's own mode says so as well.
        if (fd < 0 || ::bind(fd, addr.Addr(), addr.Size()) != 0 ||
            ::chmod(file.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            error = QStringLiteral("the socket %1 cannot be made: %2")
                        .arg(path, QString::fromLocal8Bit(strerror(errno)));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
    }
    listenFd = fd;
    listener = new QSocketNotifier(fd, QSocketNotifier::Read, q);
    QObject::connect(listener, &QSocketNotifier::activated, q, [this] { Accept(); });
    stallCheck = new QTimer(q);
    stallCheck->setInterval(1000);
    QObject::connect(stallCheck, &QTimer::timeout, q, [this] { CheckStalled(); });
    {
        LocalRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        r.byName[folded] = {q, this};
    }
    t_endpoints.push_back(this);
    return true;
}

void Endpoint::Close() {
    d->CloseAll();
}

bool Endpoint::IsListening() const {
    return d->listenFd >= 0;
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
            if (!life.expired() && impl->listenFd >= 0)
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
            if (!life.expired() && impl->listenFd >= 0)
                rep = impl->Deliver(f, pid, true);
        },
        Qt::BlockingQueuedConnection);
    return rep;
}

void detail::PumpIncomingSends() {
    for (Endpoint::Impl* impl : std::vector(t_endpoints)) {
        if (impl->listenFd < 0)
            continue;
        std::weak_ptr<bool> life = impl->alive;
        impl->Accept();
        for (auto c : std::vector(impl->conns)) {
            if (life.expired())
                break;
            if (c->closed)
                continue;
            impl->Flush(c);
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
