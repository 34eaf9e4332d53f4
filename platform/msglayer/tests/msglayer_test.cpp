#include "msglayer/dde.h"
#include "msglayer/msglayer.h"
#include "msglayer/window_ref.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <memory>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::WindowMessageEvent;
using platform::WindowRef;

namespace {

QString PeerProgram() {
    return QCoreApplication::applicationDirPath() + "/tlmsglayer_peer";
}

// A helper process; its first line of output says it is ready.
class Peer {
public:
    explicit Peer(const QStringList& args) {
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start(PeerProgram(), args);
        proc.waitForStarted(5000);
    }
    ~Peer() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    QString FirstLine() {
        QDeadlineTimer deadline(10000);
        while (!proc.canReadLine() && !deadline.hasExpired())
            if (!proc.waitForReadyRead(100) && proc.state() == QProcess::NotRunning)
                break;
        return QString::fromUtf8(proc.readLine()).trimmed();
    }
    WindowRef ReadyWindow() {
        const QString line = FirstLine();
        if (!line.startsWith("ready "))
            return {};
        return WindowRef(line.mid(6).toUInt());
    }
    QProcess proc;
};

struct Received {
    std::uint32_t msg;
    std::int32_t wParam, lParam;
    QByteArray payload;
    bool sent;
};

class Recorder : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<WindowMessageEvent*>(e);
        got.push_back({m->msg, m->wParam, m->lParam, m->payload, m->sent});
        if (m->msg == 0x0406)
            m->result = m->lParam * 10;
        return true;
    }
    std::vector<Received> got;
};

} // namespace

TEST(MessageLayer, RegisteredMessageNumbersAgreeBetweenProcesses) {
    const QStringList names = {"TessaluxFileHandOff", "TlCommand", "日本語のメッセージ"};
    std::vector<std::uint32_t> seen;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::uint32_t here = platform::RegisterWindowMessage(name);
        EXPECT_GE(here, 0xC000u);
        EXPECT_LE(here, 0xFFFFu);
        EXPECT_EQ(platform::RegisterWindowMessage(name.toUpper()), here);
        QProcess p;
        p.start(PeerProgram(), {"msgnum", name});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toUInt(), here);
        seen.push_back(here);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
}

TEST(MessageLayer, WindowsTalkAcrossProcesses) {
    Peer peer({"serve", "TlTestPeer", "ピア窓"});
    const WindowRef remote = peer.ReadyWindow();
    ASSERT_FALSE(remote.IsNull());
    EXPECT_EQ(platform::FindWindow("tltestpeer", "ピア窓"), remote);
    EXPECT_EQ(platform::FindWindow("TlTestPeer"), remote);
    EXPECT_TRUE(platform::FindWindow("TlTestPeer", "other").IsNull());

    std::int32_t result = 0;
    QByteArray reply;
    ASSERT_TRUE(
        platform::SendMessage(remote, 0x0400, 2, 3, &result, QByteArray("ab\0c", 4), &reply));
    EXPECT_EQ(result, 5);
    EXPECT_EQ(reply, QByteArray("AB\0C", 4));

    // Posts come back in the order they were posted.
    Recorder rec;
    platform::MessageWindow mine(&rec, "TlTestSelf", "");
    ASSERT_TRUE(mine.IsValid());
    const auto self = static_cast<std::int32_t>(mine.Ref().Token());
    // Only this process's own tokens lead back to their objects.
    EXPECT_EQ(platform::LocalWindowTarget(mine.Ref()), &rec);
    EXPECT_EQ(platform::LocalWindowTarget(remote), nullptr);
    EXPECT_EQ(platform::LocalWindowTarget(WindowRef()), nullptr);
    {
        Recorder gone;
        auto passing = std::make_unique<platform::MessageWindow>(&gone, "TlTestGone", "");
        const WindowRef passingRef = passing->Ref();
        passing.reset();
        EXPECT_EQ(platform::LocalWindowTarget(passingRef), nullptr);
    }
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(platform::PostMessage(remote, 0x0401, self, i, QByteArray::number(i)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rec.got.size() >= 200; }, 10000));
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(rec.got[i].msg, 0x0402u);
        EXPECT_EQ(rec.got[i].lParam, i);
        EXPECT_FALSE(rec.got[i].sent);
    }

    // The peer sends back to us while we wait for its answer.
    rec.got.clear();
    ASSERT_TRUE(platform::SendMessage(remote, 0x0405, self, 7, &result));
    EXPECT_EQ(result, 140);
    ASSERT_EQ(rec.got.size(), 1u);
    EXPECT_TRUE(rec.got[0].sent);

    ASSERT_TRUE(platform::PostMessage(remote, 0x0403, 0, 0));
    ASSERT_TRUE(peer.proc.waitForFinished(10000));
    EXPECT_EQ(peer.proc.exitCode(), 0);
    EXPECT_FALSE(platform::IsWindow(remote));
    EXPECT_FALSE(platform::PostMessage(remote, 0x0401, 0, 0));
    EXPECT_TRUE(platform::FindWindow("TlTestPeer").IsNull());
}

TEST(MessageLayer, PeerThatDies) {
    {
        Peer peer({"serve", "TlDying", "x"});
        const WindowRef remote = peer.ReadyWindow();
        ASSERT_FALSE(remote.IsNull());
        std::int32_t result = 99;
        EXPECT_FALSE(platform::SendMessage(remote, 0x0404, 0, 0, &result));
        EXPECT_EQ(result, 99);
        ASSERT_TRUE(peer.proc.waitForFinished(10000));
        EXPECT_EQ(peer.proc.exitCode(), 3);
        EXPECT_FALSE(platform::PostMessage(remote, 0x0400, 0, 0));
        EXPECT_FALSE(platform::SendMessage(remote, 0x0400, 0, 0));
    }
    {
        // Killed outright: its record and socket stay behind and must not be found.
        Peer peer({"serve", "TlDying", "y"});
        const WindowRef remote = peer.ReadyWindow();
        ASSERT_FALSE(remote.IsNull());
        ASSERT_TRUE(platform::PostMessage(remote, 0x0400, 0, 0));
        peer.proc.kill();
        ASSERT_TRUE(peer.proc.waitForFinished(10000));
        EXPECT_TRUE(platform::FindWindow("TlDying").IsNull());
        EXPECT_FALSE(platform::PostMessage(remote, 0x0400, 0, 0));
    }
}

TEST(MessageLayer, NamedEndpoints) {
    const QString name = "TlService|トピック";
    {
        Peer peer({"endpoint", name});
        ASSERT_EQ(peer.FirstLine(), "ready");
        msglayer::Endpoint taken(name);
        EXPECT_FALSE(taken.Listen()); // a live peer holds the name

        msglayer::Message m;
        m.msg = 40;
        m.wParam = 2;
        m.payload = QByteArray("\x95\x5C\0z", 4);
        msglayer::Reply r;
        ASSERT_EQ(msglayer::Send("tlservice|トピック", m, &r), msglayer::Status::Ok);
        EXPECT_EQ(r.result, 42);
        EXPECT_EQ(r.payload, m.payload);

        peer.proc.kill();
        ASSERT_TRUE(peer.proc.waitForFinished(10000));
        EXPECT_EQ(msglayer::Send(name, m, &r), msglayer::Status::NoEndpoint);
    }
    // The dead peer's socket is taken over.
    msglayer::Endpoint ep(name);
    ASSERT_TRUE(ep.Listen());
    std::vector<msglayer::Message> got;
    ep.SetHandler([&](const msglayer::Message& m) {
        got.push_back(m);
        return msglayer::Reply{7, {}};
    });
    msglayer::Endpoint second(name);
    EXPECT_FALSE(second.Listen());

    // Within the process a post waits for the event loop, a send is answered at once.
    msglayer::Message m;
    m.msg = 1;
    ASSERT_EQ(msglayer::Post(name, m), msglayer::Status::Ok);
    EXPECT_TRUE(got.empty());
    msglayer::Reply r;
    m.msg = 2;
    ASSERT_EQ(msglayer::Send(name, m, &r), msglayer::Status::Ok);
    EXPECT_EQ(r.result, 7);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].needsReply);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 5000));
    EXPECT_EQ(got[1].msg, 1u);

    ep.Close();
    EXPECT_EQ(msglayer::Post(name, m), msglayer::Status::NoEndpoint);
}

// A client that finds no server yet waits for it: the server that starts listening afterwards
// gets the poke and the link's end; with no server in the time given the client gives up.
TEST(MessageLayer, APokeWaitsForAServerThatIsStillStarting) {
    const QString service = "TlStarting";
    QString poked;
    int closed = 0;
    {
        Peer client({"poke", service, "C:/x/a.k3d", "20000"});
        ASSERT_EQ(client.FirstLine(), "trying");
        // Well after the client's first try.
        QTest::qWait(400);
        msglayer::dde::Server server(service, "Topic");
        server.OnPoke([&](const QString& item, const QByteArray& data) {
            poked = item + '=' + QString::fromUtf8(data);
            return true;
        });
        server.OnLinkClosed([&] { ++closed; });
        ASSERT_TRUE(server.Listen());
        // The server answers from this thread's event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.proc.canReadLine(); }, 10000));
        EXPECT_EQ(client.FirstLine(), "ok");
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 10000));
        EXPECT_EQ(poked, "Item=C:/x/a.k3d");
    }
    Peer late({"poke", "TlNeverStarted", "C:/x/b.k3d", "300"});
    ASSERT_EQ(late.FirstLine(), "trying");
    EXPECT_EQ(late.FirstLine(), "fail " + QString::number(int(msglayer::Status::NoEndpoint)));
}

// A runtime folder so deep that a socket's path does not fit a socket address.
TEST(MessageLayer, EndpointsListenUnderADeepRuntimeFolder) {
    QString deep = QDir::currentPath() + "/run";
    while (deep.size() < 100)
        deep += "/a-rather-long-folder-name";
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_EQ(chmod(deep.toLocal8Bit().constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", deep.toLocal8Bit());
    const QString name = "3DTessalux3D";
    ASSERT_GE(msglayer::SocketPath(name).toLocal8Bit().size(),
              qsizetype(sizeof sockaddr_un{}.sun_path));

    Peer peer({"endpoint", name});
    ASSERT_EQ(peer.FirstLine(), "ready");
    EXPECT_TRUE(QFileInfo::exists(msglayer::SocketPath(name)));
    msglayer::Message m;
    m.msg = 40;
    m.wParam = 2;
    m.payload = "deep";
    msglayer::Reply r;
    ASSERT_EQ(msglayer::Send(name, m, &r), msglayer::Status::Ok);
    EXPECT_EQ(r.result, 42);
    EXPECT_EQ(r.payload, m.payload);
    msglayer::Endpoint taken(name);
    EXPECT_FALSE(taken.Listen()) << "the peer's socket was not found";

    // A socket folder open to others is refused, and the endpoint says so in plain words.
    const QString folder = QFileInfo(msglayer::SocketPath(name)).path();
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0777), 0);
    msglayer::Endpoint refused("TlRefused");
    EXPECT_FALSE(refused.Listen());
    EXPECT_TRUE(refused.ErrorString().contains(folder)) << refused.ErrorString().toStdString();
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0700), 0);
}

TEST(MessageLayer, PeersOfOtherUsersAreRefused) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const QString name = "TlGuarded";
    msglayer::Endpoint ep(name);
    ASSERT_TRUE(ep.Listen());
    bool called = false;
    ep.SetHandler([&](const msglayer::Message&) {
        called = true;
        return msglayer::Reply{};
    });
    // Open the way to the socket for a moment; only the uid check is left to stop the stranger.
    const QString path = msglayer::SocketPath(name);
    std::vector<QByteArray> opened;
    for (QString p = path; p.size() > 1 && p != "/tmp"; p = QFileInfo(p).path()) {
        opened.push_back(p.toLocal8Bit());
        chmod(opened.back().constData(), p == path ? 0777 : 0711);
    }
    // A Post of message 5 on the wire: the body length, then the body.
    const QByteArray frame = QByteArray::fromHex("19000000"
                                                 "01"
                                                 "00000000"
                                                 "05000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000000");
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(10);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        std::memcpy(addr.sun_path, p.constData(), p.size());
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            _exit(11);
        if (write(fd, frame.constData(), frame.size()) != frame.size())
            _exit(0);
        char b;
        pollfd pf{fd, POLLIN, 0};
        if (poll(&pf, 1, 5000) != 1)
            _exit(12);
        _exit(read(fd, &b, 1) <= 0 ? 0 : 13);
    }
    int status = -1;
    const bool ended =
        QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000);
    for (const QByteArray& p : opened)
        chmod(p.constData(), 0700);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

namespace {

// Waits for a peer's first line while this thread's event loop runs (the endpoint lives here).
QString LineOf(Peer& peer, int timeoutMs = 30000) {
    (void)QTest::qWaitFor(
        [&] { return peer.proc.canReadLine() || peer.proc.state() == QProcess::NotRunning; },
        timeoutMs);
    return QString::fromUtf8(peer.proc.readLine()).trimmed();
}

int OpenDescriptors() {
    return static_cast<int>(
        QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

} // namespace

// Out of descriptors, the endpoint drops what it cannot take and keeps listening.
TEST(MessageLayerHostile, AfterDescriptorExhaustionANormalConnectSucceeds) {
    const QString name = "TlFlooded";
    msglayer::Endpoint ep(name);
    ASSERT_TRUE(ep.Listen());
    ep.SetHandler([](const msglayer::Message&) { return msglayer::Reply{42, {}}; });

    Peer flood({"flood", name, "200"});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(OpenDescriptors() + 16);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    flood.proc.write("go\n");
    const QString flooded = LineOf(flood);
    QTest::qWait(300); // the endpoint meets the limit again and again
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(flooded, "flooded 200");
    flood.proc.kill();
    flood.proc.waitForFinished(5000);

    EXPECT_TRUE(ep.IsListening());
    EXPECT_TRUE(QFileInfo::exists(msglayer::SocketPath(name)));
    Peer client({"send", name});
    EXPECT_EQ(LineOf(client), "ok 42");
}

// Programs that hold connections by the hundred, against a low descriptor limit, leave room for
// every other program: each gets its share, and the last descriptors wait for newcomers.
TEST(MessageLayerHostile, AFloodThatHoldsItsConnectionsSilencesNobody) {
    const QString name = "TlHeldFlood";
    msglayer::Endpoint ep(name);
    ASSERT_TRUE(ep.Listen());
    ep.SetHandler([](const msglayer::Message&) { return msglayer::Reply{42, {}}; });

    Peer first({"flood", name, "200"});
    Peer second({"flood", name, "200"});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(OpenDescriptors() + 40);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    first.proc.write("go\n");
    second.proc.write("go\n");
    const QString one = LineOf(first), two = LineOf(second);
    QTest::qWait(300); // both floods are taken in, as far as they are taken
    // Normal programs while the floods hold on, each on a connection of its own.
    std::vector<QString> answers;
    for (int i = 0; i < 8; ++i) {
        Peer client({"send", name});
        answers.push_back(LineOf(client));
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(one, "flooded 200");
    EXPECT_EQ(two, "flooded 200");
    for (const QString& a : answers)
        EXPECT_EQ(a, "ok 42");
}

// Peers that never read their replies, and peers whose frames never end, hold nobody up: a normal
// client is answered well before a blocked write to the first of them would have given up.
TEST(MessageLayerHostile, PeersThatDoNotReadOrNeverFinishHoldNobodyUp) {
    const QString name = "TlHostile";
    msglayer::Endpoint ep(name);
    ASSERT_TRUE(ep.Listen());
    ep.SetHandler([](const msglayer::Message& m) {
        return m.msg == 1 ? msglayer::Reply{7, QByteArray(256 * 1024, 'r')}
                          : msglayer::Reply{42, {}};
    });

    // The hogs' requests fit in the socket, so they are all there before anything is answered.
    std::vector<std::unique_ptr<Peer>> hogs, partial;
    for (int i = 0; i < 4; ++i) {
        hogs.push_back(std::make_unique<Peer>(QStringList{"hog", name, "20"}));
        ASSERT_EQ(hogs.back()->FirstLine(), "sent");
    }
    for (int i = 0; i < 4; ++i)
        partial.push_back(std::make_unique<Peer>(QStringList{"partial", name, "40"}));

    // Within the client's own time-out (10 s), where four writes blocked for 5 s each would not be.
    Peer client({"send", name});
    EXPECT_EQ(LineOf(client), "ok 42");

    // Unfinished frames are capped across connections: not all four 40 MiB starts were kept.
    int dropped = 0;
    for (auto& p : partial)
        dropped += LineOf(*p) == "dropped";
    EXPECT_GE(dropped, 1);
}
