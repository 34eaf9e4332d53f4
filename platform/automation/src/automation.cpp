/*
 * Publishes an object as a small entry file plus a listening endpoint, and turns each client call
 * into one request and one reply. On the server side Register opens the endpoint and then writes
 * the entry; on the client side GetActiveObject reads the entries and keeps an endpoint name,
 * which Invoke sends to. The wire functions come in encode and decode pairs that must agree on
 * field order, so change both halves together.
 */
#include "automation/automation.h"

#include "wire.h"

#include <msglayer/msglayer.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace platform::automation {

namespace {

constexpr uint32_t kInvokeMessage = 0x7A01;
constexpr int kMaxArgs = 64;
// Checked when a variant is read, before memory is set aside: at most 4096 doubles, or 32 KB, for
// each variant.
constexpr int kMaxReals = 4096;
// An entry is four short lines; a larger file in the table is no entry of ours.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// "" without a private runtime folder.
QString TableDir() {
    const std::string runtime = platform::RuntimeDir();
    if (runtime.empty())
        return {};
    const QString dir = QString::fromStdString(platform::JoinPath(runtime, "tlrot"));
    QDir().mkpath(dir);
    // Set on every call, so a folder that already exists is also limited to its owner.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// Writes every field whatever the type, so Get can read them back in the same fixed order without
// looking at vt.
void Put(QDataStream& s, const Variant& v) {
    s << quint16(v.vt) << qint64(v.integer) << v.real << QByteArray::fromStdString(v.text)
      << quint32(v.reals.size());
    for (double r : v.reals)
        s << r;
}

// On failure v may already hold the new real value, so callers read into a temporary and drop it.
bool Get(QDataStream& s, Variant& v) {
    quint16 vt = 0;
    qint64 i = 0;
    QByteArray text;
    quint32 n = 0;
    s >> vt >> i >> v.real >> text >> n;
    // The length must be checked before the resize, or a damaged payload could ask for a huge
    // array.
    if (s.status() != QDataStream::Ok || n > kMaxReals)
        return false;
    v.vt = vt;
    v.integer = i;
    v.text = text.toStdString();
    v.reals.resize(n);
    for (double& r : v.reals)
        s >> r;
    return s.status() == QDataStream::Ok;
}

// Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists but
// may not be signalled. Zero and negative numbers would address process groups, so they count as
// dead.
bool Alive(int64_t pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

namespace wire {

QByteArray EncodeCall(const std::vector<Variant>& args) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(args.size());
    for (const Variant& v : args)
        Put(s, v);
    return out;
}

// Either the whole list is decoded or args is left empty, so the handler is not run on part of the
// arguments.
int32_t DecodeCall(const QByteArray& payload, std::vector<Variant>& args) {
    args.clear();
    QDataStream s(payload);
    quint32 n = 0;
    s >> n;
    if (n > kMaxArgs)
        return DISP_E_BADPARAMCOUNT;
    for (quint32 i = 0; i < n; ++i) {
        Variant v;
        if (!Get(s, v)) {
            args.clear();
            return DISP_E_TYPEMISMATCH;
        }
        args.push_back(std::move(v));
    }
    return S_OK;
}

QByteArray EncodeReply(const Variant& result, const std::vector<Variant>& args) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    Put(s, result);
    s << quint32(args.size());
    for (const Variant& v : args)
        Put(s, v);
    return out;
}

// Nothing of the caller's is changed until the full reply has been read and its argument count
// matches. Then only by-reference arguments are replaced: with three arguments and only the second
// by reference, just args[1] changes. The variant is replaced whole, so its type is also what the
// callee left.
bool DecodeReply(const QByteArray& payload, std::vector<Variant>& args, Variant& result) {
    QDataStream r(payload);
    Variant res;
    quint32 n = 0;
    if (!Get(r, res))
        return false;
    r >> n;
    if (r.status() != QDataStream::Ok || n != args.size())
        return false;
    std::vector<Variant> back(args.size());
    for (Variant& v : back)
        if (!Get(r, v))
            return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].IsByRef())
            args[i] = std::move(back[i]);
    result = std::move(res);
    return true;
}

QByteArray EncodeEntry(const RunningEntry& e) {
    return QByteArray::fromStdString(e.clsid + "\n" + e.displayName + "\n" + e.endpoint + "\n" +
                                     std::to_string(e.pid) + "\n");
}

// The closing newline makes a complete entry split into five pieces, the last one empty. A pid
// that is not a number reads as 0, which Alive rejects.
bool DecodeEntry(const QByteArray& text, RunningEntry& e) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4)
        return false;
    e = RunningEntry{lines[0].toStdString(), lines[1].toStdString(), lines[2].toStdString(),
                     lines[3].toLongLong()};
    return true;
}

} // namespace wire

// The value is widened to 64 bits, so I2(-1) stays -1 and UI4(4294967295) stays positive.
Variant Variant::Make(uint16_t vt, int64_t v) {
    Variant r;
    r.vt = vt;
    r.integer = v;
    return r;
}

Variant Variant::Bstr(std::string s) {
    Variant r;
    r.vt = VT_BSTR;
    r.text = std::move(s);
    return r;
}

Variant Variant::Reals(std::vector<double> v) {
    Variant r;
    r.vt = VT_ARRAY | VT_R8;
    r.reals = std::move(v);
    return r;
}

// Combines the type with the flag, so VT_I4 becomes 0x4003. The value stays empty until the callee
// fills it.
Variant Variant::ByRef(uint16_t type) {
    Variant r;
    r.vt = type | VT_BYREF;
    return r;
}

int32_t CLSIDFromProgID(const std::string& progId, std::string& clsid) {
    clsid = platform::RegGetString(platform::HKEY_CLASSES_ROOT, progId + "\\CLSID", "");
    return clsid.empty() ? REGDB_E_CLASSNOTREG : S_OK;
}

std::vector<RunningEntry> RunningObjects() {
    std::vector<RunningEntry> out;
    const QString table = TableDir();
    if (table.isEmpty())
        return out;
    QDir dir(table);
    // Sorting by time puts the newest first, and Reversed turns that into oldest first.
    // GetActiveObject depends on this order when it searches from the back.
    for (const QFileInfo& f : dir.entryInfoList({"*.rot"}, QDir::Files, QDir::Time | QDir::Reversed)) {
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        RunningEntry e;
        const bool read = wire::DecodeEntry(file.read(kMaxEntryBytes), e);
        file.close();
        if (!read)
            continue;
        // The process check alone is not enough, since a pid can be reused by another program. The
        // endpoint must exist as well.
        if (!Alive(e.pid) || !msglayer::EndpointExists(QString::fromStdString(e.endpoint))) {
            QFile::remove(f.absoluteFilePath()); // left by a process that ended without revoking
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Class ids are compared without regard to case. When nothing matches, out keeps the endpoint it
// had.
int32_t Dispatch::GetActiveObject(const std::string& clsid, Dispatch& out) {
    const std::vector<RunningEntry> all = RunningObjects();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (QString::fromStdString(it->clsid).compare(QString::fromStdString(clsid),
                                                      Qt::CaseInsensitive) == 0) {
            out.endpoint_ = QString::fromStdString(it->endpoint);
            return S_OK;
        }
    return MK_E_UNAVAILABLE;
}

// An empty endpoint, too many arguments, a failed send and an unreadable reply all give
// RPC_E_DISCONNECTED. Otherwise the code from the server is returned.
int32_t Dispatch::Invoke(int32_t member, int flags, std::vector<Variant>& args,
                         Variant* result) const {
    if (endpoint_.isEmpty() || args.size() > kMaxArgs)
        return RPC_E_DISCONNECTED;
    msglayer::Message m;
    m.msg = kInvokeMessage;
    m.wParam = member;
    m.lParam = flags;
    m.payload = wire::EncodeCall(args);
    msglayer::Reply reply;
    if (msglayer::Send(endpoint_, m, &reply) != msglayer::Status::Ok)
        return RPC_E_DISCONNECTED;
    Variant res;
    if (!wire::DecodeReply(reply.payload, args, res))
        return RPC_E_DISCONNECTED;
    if (result)
        *result = res;
    return reply.result;
}

struct RunningObject::Impl {
    std::string clsid, displayName;
    Handler handler;
    // Declared after handler and so destroyed before it, because the endpoint's callback uses that
    // handler.
    std::unique_ptr<msglayer::Endpoint> endpoint;
    QString entryPath;
};

RunningObject::RunningObject(std::string clsid, std::string displayName, Handler handler,
                             QObject* parent)
    : QObject(parent), d(new Impl) {
    d->clsid = std::move(clsid);
    d->displayName = std::move(displayName);
    d->handler = std::move(handler);
}

// The body runs before d is destroyed, so the entry is removed while the endpoint still exists.
// The path is empty if Register was not called or stopped before setting it.
RunningObject::~RunningObject() {
    if (!d->entryPath.isEmpty())
        QFile::remove(d->entryPath);
}

bool RunningObject::Register() {
    static std::atomic<int> serial{0};
    const QString name = QString("automation/%1/%2").arg(::getpid()).arg(++serial);
    d->endpoint = std::make_unique<msglayer::Endpoint>(name, this);
    // The callback needs only Impl, which also owns the endpoint, so the pointer stays valid as
    // long as the endpoint can call it.
    Impl* impl = d.get();
    d->endpoint->SetHandler([impl](const msglayer::Message& m) {
        msglayer::Reply reply;
        if (m.msg != kInvokeMessage) {
            reply.result = DISP_E_MEMBERNOTFOUND;
            return reply;
        }
        std::vector<Variant> args;
        reply.result = wire::DecodeCall(m.payload, args);
        Variant result;
        if (reply.result == S_OK)
            reply.result = impl->handler(m.wParam, m.lParam, args, result);
        reply.payload = wire::EncodeReply(result, args);
        return reply;
    });
    // Listening has to start before the entry is written, because RunningObjects deletes an entry
    // whose endpoint does not exist.
    const QString table = TableDir();
    if (table.isEmpty() || !d->endpoint->Listen())
        return false;
    // Set before the write, so the destructor also removes a file left by a failed one. The .rot
    // ending is what RunningObjects filters on.
    d->entryPath = table + QString("/%1-%2.rot").arg(::getpid()).arg(serial.load());
    const RunningEntry e{d->clsid, d->displayName, name.toStdString(), ::getpid()};
    return platform::WriteFileAtomic(d->entryPath.toStdString(), wire::EncodeEntry(e).toStdString());
}

} // namespace platform::automation
