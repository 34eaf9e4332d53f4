/*
 * Gives a QObject a token through which other processes can find it and message it. The
 * constructor claims a token by creating a record file, listens on an endpoint named after that
 * token, then writes process id, sequence number, class and title into the record. The Find
 * functions scan those records and hand back a WindowRef; posting and sending need only the token,
 * from which they derive the endpoint name. Arriving messages become WindowMessageEvents delivered
 * to the target. A process-wide map, guarded by one mutex, leads from a token to a target living
 * in the same process.
 */
#include "msglayer/window_ref.h"

#include "msglayer/msglayer.h"
#include "tlos/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Pads to eight digits, so 0x1A0 becomes "000001a0"; FindWindowMatching skips file names of any
// other length.
QString TokenHex(std::uint32_t token) {
    return QStringLiteral("%1").arg(token, 8, 16, QLatin1Char('0'));
}

QString EndpointName(WindowRef w) {
    return QStringLiteral("window:") + TokenHex(w.Token());
}

QString RecordDir() {
    const QString base = msglayer::SocketDir();
    if (base.isEmpty())
        return {};
    const QString dir = base + QStringLiteral("/windows");
    QDir().mkpath(dir);
    return dir;
}

// Fields stand in the order of the lines WriteRecord writes; change the two and ReadRecord
// together.
struct Record {
    std::int64_t pid = 0;
    std::int64_t seq = 0;
    QString className;
    QString title;
};

// A record just claimed is still empty and splits into a single line, so it is turned down here
// until WriteRecord has filled it.
bool ReadRecord(const QString& path, Record& r) {
    std::string text;
    if (!ReadFile(path.toStdString(), text))
        return false;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (lines.size() < 4)
        return false;
    bool ok1 = false, ok2 = false;
    r.pid = lines[0].toLongLong(&ok1);
    r.seq = lines[1].toLongLong(&ok2);
    r.className = lines[2];
    r.title = lines[3];
    return ok1 && ok2 && r.pid > 0;
}

bool ProcessAlive(std::int64_t pid) {
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not
    // be signalled.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool SameText(const QString& a, const QString& b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

// Lines of a record cannot hold line breaks; a title with one is kept on one line.
QString OneLine(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

msglayer::Message MakeMessage(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                              const QByteArray& payload) {
    msglayer::Message m;
    m.msg = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.payload = payload;
    return m;
}

// This process's windows by token.
std::mutex& LocalLock() {
    static std::mutex m;
    return m;
}
// Hold LocalLock() around every use. An entry does not keep its target alive: once the target is
// destroyed, the QPointer reads as null.
std::map<std::uint32_t, QPointer<QObject>>& LocalWindows() {
    static std::map<std::uint32_t, QPointer<QObject>> windows;
    return windows;
}

} // namespace

// The type is registered once, on first use, and shared by all these events; registering per event
// would give each a different type.
QEvent::Type WindowMessageEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowMessageEvent::WindowMessageEvent(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                                       QByteArray payload, bool sent, std::int64_t senderPid)
    : QEvent(EventType()), msg(msg), wParam(wParam), lParam(lParam), payload(std::move(payload)),
      sent(sent), senderPid(senderPid) {}

struct MessageWindow::Impl {
    QPointer<QObject> target;
    QString className;
    QString title;
    WindowRef ref;
    QString recordPath;
    std::int64_t seq = 0;
    std::unique_ptr<msglayer::Endpoint> endpoint;

    // Ends each of the four lines with a newline, as in "4242\n17\nEditor\nNotes\n", which splits
    // into five parts, the last one empty. Does nothing for a window that got no token.
    void WriteRecord() const {
        if (recordPath.isEmpty())
            return;
        const QString text = QStringLiteral("%1\n%2\n%3\n%4\n")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(seq)
                                 .arg(OneLine(className), OneLine(title));
        WriteFileAtomic(recordPath.toStdString(), text.toUtf8().toStdString());
    }
};

MessageWindow::MessageWindow(QObject* target, const QString& className, const QString& title)
    : QObject(target), d(new Impl) {
    d->target = target;
    d->className = className;
    d->title = title;
    // Wall-clock nanoseconds, comparable between processes, by which a search puts the newest
    // window first.
    d->seq = std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
    const QString dir = RecordDir();
    if (dir.isEmpty())
        return;
    // Claim a token nobody holds: the record file is created exclusively.
    for (int attempt = 0; attempt < 64 && d->ref.IsNull(); ++attempt) {
        // The mask clears the top bit and the low four: 0x9ABCDEF7 becomes 0x1ABCDEF0. Zero is
        // drawn again, though it uses up an attempt.
        const std::uint32_t token = QRandomGenerator::system()->generate() & 0x7FFFFFF0u;
        if (token == 0)
            continue;
        const QString path = dir + QLatin1Char('/') + TokenHex(token);
        const int fd =
            open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        ::close(fd);
        // Listening comes before the record is filled in, so a record that can be read belongs to
        // a window that was already reachable. FindWindowMatching relies on this when it deletes
        // records whose endpoint does not answer.
        auto ep = std::make_unique<msglayer::Endpoint>(EndpointName(WindowRef(token)));
        if (!ep->Listen()) {
            QFile::remove(path);
            continue;
        }
        d->ref = WindowRef(token);
        d->recordPath = path;
        d->endpoint = std::move(ep);
    }
    if (d->ref.IsNull())
        return;
    Impl* impl = d.get();
    d->endpoint->SetHandler([impl](const msglayer::Message& m) -> msglayer::Reply {
        if (!impl->target)
            return {};
        // sendEvent returns only after the target has handled the event, so it can live on the
        // stack and its result and payload are ready to be copied into the reply.
        WindowMessageEvent ev(m.msg, m.wParam, m.lParam, m.payload, m.needsReply, m.senderPid);
        QCoreApplication::sendEvent(impl->target, &ev);
        return {ev.result, ev.replyPayload};
    });
    d->WriteRecord();
    std::lock_guard<std::mutex> lock(LocalLock());
    LocalWindows()[d->ref.Token()] = target;
}

// The map entry and the record go first, while the endpoint still listens; it closes when d is
// destroyed.
MessageWindow::~MessageWindow() {
    if (!d->ref.IsNull()) {
        std::lock_guard<std::mutex> lock(LocalLock());
        LocalWindows().erase(d->ref.Token());
    }
    if (!d->recordPath.isEmpty())
        QFile::remove(d->recordPath);
}

// Null for a window of another process as well as for one whose target is gone.
QObject* LocalWindowTarget(WindowRef window) {
    if (window.IsNull())
        return nullptr;
    std::lock_guard<std::mutex> lock(LocalLock());
    const auto it = LocalWindows().find(window.Token());
    return it == LocalWindows().end() ? nullptr : it->second.data();
}

WindowRef MessageWindow::Ref() const {
    return d->ref;
}
bool MessageWindow::IsValid() const {
    return !d->ref.IsNull();
}
const QString& MessageWindow::ClassName() const {
    return d->className;
}
const QString& MessageWindow::Title() const {
    return d->title;
}

// Title() keeps line breaks as given; just the record gets the flattened text.
void MessageWindow::SetTitle(const QString& title) {
    d->title = title;
    d->WriteRecord();
}

namespace {
// Searching also tidies up: records of dead processes are deleted whatever their class or title,
// and matching ones when their endpoint is gone. An empty class name matches every class.
WindowRef FindWindowMatching(const QString& className,
                             const std::function<bool(const QString&)>& titleMatches) {
    const QString dir = RecordDir();
    if (dir.isEmpty())
        return {};
    struct Candidate {
        std::int64_t seq;
        WindowRef ref;
        QString path;
    };
    std::vector<Candidate> found;
    const QStringList names = QDir(dir).entryList(QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        const std::uint32_t token = name.toUInt(&ok, 16);
        if (!ok || name.size() != 8)
            continue;
        const QString path = dir + QLatin1Char('/') + name;
        Record r;
        if (!ReadRecord(path, r))
            continue; // still being written, or not ours
        if (!ProcessAlive(r.pid)) {
            QFile::remove(path);
            continue;
        }
        if (!className.isEmpty() && !SameText(className, r.className))
            continue;
        if (!titleMatches(r.title))
            continue;
        found.push_back({r.seq, WindowRef(token), path});
    }
    // Newest first, so of several matching windows the one created last is returned.
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.seq > b.seq; });
    for (const Candidate& c : found) {
        if (IsWindow(c.ref))
            return c.ref;
        // The process lives on under a reused id, or lost the window without removing it.
        QFile::remove(c.path);
    }
    return {};
}
} // namespace

WindowRef FindWindow(const QString& className, const QString& title) {
    return FindWindowMatching(className, [&](const QString& t) {
        return title.isEmpty() || SameText(title, t);
    });
}

// Case counts in the title here, unlike in FindWindow, while the class is still compared
// case-folded. An empty part matches every title.
WindowRef FindWindowTitleContaining(const QString& className, const QString& part) {
    return FindWindowMatching(className, [&](const QString& t) {
        return t.contains(part, Qt::CaseSensitive);
    });
}

bool IsWindow(WindowRef window) {
    return !window.IsNull() && msglayer::EndpointExists(EndpointName(window));
}

bool PostMessage(WindowRef window, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                 const QByteArray& payload) {
    if (window.IsNull())
        return false;
    return msglayer::Post(EndpointName(window), MakeMessage(msg, wParam, lParam, payload)) ==
           msglayer::Status::Ok;
}

// `result` and `reply` may be null, and both are left untouched when the call returns false.
bool SendMessage(WindowRef window, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                 std::int32_t* result, const QByteArray& payload, QByteArray* reply,
                 int timeoutMs) {
    if (window.IsNull())
        return false;
    msglayer::Reply r;
    if (msglayer::Send(EndpointName(window), MakeMessage(msg, wParam, lParam, payload), &r,
                       timeoutMs) != msglayer::Status::Ok)
        return false;
    if (result)
        *result = r.result;
    if (reply)
        *reply = std::move(r.payload);
    return true;
}

// FNV-1a over the case-folded UTF-8 name, reduced to 0xC000..0xFFFF. Programs agree on a number
// without sharing a table, so the folding and constants must stay the same in all of them. "A" and
// "a" both hash to 0xE40C292C, whose remainder 0x292C gives 0xE92C.
std::uint32_t RegisterWindowMessage(const QString& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name.toCaseFolded().toUtf8()) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return 0xC000u + h % 0x4000u;
}

} // namespace platform
