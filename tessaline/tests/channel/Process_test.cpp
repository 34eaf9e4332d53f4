// The whole program started as the menu program starts it (no "/direct"), driven by stand-ins of
// the menu and floor-plan programs through one session: open, the hand-over to the floor plan
// with its 3D-information request, a save the floor plan asks for, and the end.
#include "../ui/RegistryValues.h"

#include <kx3d/kx3d.h>
#include <partsrec/partsrec.h>
#include <standins/channel_peer.h>
#include <tlos/named_objects.h>
#include <tltest/process.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void AddReal(relaybus::DataAnalyzer& an, double value) {
    uint32_t h[2];
    std::memcpy(h, &value, 8);
    int32_t ok = 0;
    an.AddCommon(h[0], h[1], ok);
}

using tessaline::testing::SetProgramFolder;

bool WaitForReadyEvent(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (platform::HANDLE e = platform::OpenEvent("3DTessalux3DInit")) {
            const bool set = platform::WaitForSingleObject(e, 0) == platform::WAIT_OBJECT_0;
            platform::CloseHandle(e);
            if (set)
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

const standins::ChannelCommand* Last(const standins::ChannelPeer& peer, int32_t command) {
    const auto& all = peer.Received();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->command == command)
            return &*it;
    return nullptr;
}

// The program as a user of the suite runs it, headless, its output in the test's.
void RunsAsAUser(QProcess& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
}

TEST(ChannelProcess, OneSessionWithTheMenuAndFloorPlanPrograms) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    SetProgramFolder(TL_DATA_DIR);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string lock = "kx3d-" + QFileInfo(QStringLiteral(TL_TESSALINE)).fileName().toStdString();

    standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
    standins::ChannelPeer floorPlan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(menu.Listening());
    ASSERT_TRUE(floorPlan.Listening());

    // The floor-plan program's side of the hand-over: the cleared plan of the open is
    // acknowledged; the changed parts are answered with a layout request for part 1, then done;
    // the placement command is acknowledged.
    std::unique_ptr<CTRZ3DInfoRequester> requester;
    floorPlan.OnCommand = [&](const standins::ChannelCommand& c) {
        switch (c.command) {
        case 104:
        case 114:
        case 118:
            floorPlan.SendTo3D(1001, 0);
            break;
        case 115: {
            requester = std::make_unique<CTRZ3DInfoRequester>();
            requester->BeginRecord();
            requester->AddRequestPartsLayout(1, 0);
            requester->EndRecord();
            uint8_t* request = nullptr;
            const int32_t size = requester->GetRecordData(request);
            floorPlan.SendTo3D(116, 0, [&](relaybus::DataAnalyzer& an) {
                int32_t ok = 0;
                an.AddPartsRecord(size, request, ok);
            });
            requester->ReleaseRecordData(request);
            floorPlan.SendTo3D(1001, 0);
            break;
        }
        default:
            break;
        }
    };

    QProcess program;
    RunsAsAUser(program);
    program.start(QStringLiteral(TL_TESSALINE), {});
    ASSERT_TRUE(program.waitForStarted());
    const tltest::KillAtExit stop{program};

    ASSERT_TRUE(WaitForReadyEvent(30000)) << "the ready event was never set";
    EXPECT_TRUE(platform::NamedObjectExists(lock)) << "the running program holds its lock";

    // Open: the placement comes first, active 1 brings the window up where the menu put it.
    // Within the offscreen platform's one screen of 800 x 600 and above the window's least size.
    const int32_t x = 40, y = 30, width = 800, height = 590;
    ASSERT_EQ(menu.SendTo3D(103, 0, [&](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddWndPlace(1, x, y, width, height, 1, ok);
        an.AddString(QStringLiteral(TL_SAMPLE_MODEL), ok);
    }), 0);
    ASSERT_TRUE(menu.WaitFor(1001, 60000));
    EXPECT_EQ(Last(menu, 1001)->param, 0) << "opened";
    EXPECT_TRUE(Last(floorPlan, 104) || Last(floorPlan, 114)) << "the floor plan heard of it";

    // To the floor plan: the changed parts, the 3D-information answer, then the placement.
    ASSERT_EQ(menu.SendTo3D(141, 0), 0);
    ASSERT_TRUE(floorPlan.WaitFor(118, 30000));
    const standins::ChannelCommand* answer = Last(floorPlan, 117);
    ASSERT_TRUE(answer) << "the 3D-information request was answered";
    {
        relaybus::DataAnalyzer an;
        an.SetData(answer->buffer.constData(), static_cast<uint32_t>(answer->buffer.size()));
        int32_t reserved = 0, type = 0, ok = 0, cmd = 0, sender = 0, param = 0, size = 0;
        an.CheckData(reserved, type, ok);
        ASSERT_EQ(ok, 1);
        an.GetCommand(cmd, sender, param, ok);
        EXPECT_EQ(sender, 4);
        QByteArray records;
        an.GetPartsRecord(size, records, ok);
        ASSERT_EQ(ok, 1) << "the answer carries the records";
        ASSERT_EQ(requester->ParseResponseData(
                      reinterpret_cast<const uint8_t*>(records.constData())), 0);
        CTRZPartsInfo* record = nullptr;
        ASSERT_EQ(requester->GetPartsInfo(record, 1, -1), 0);
        std::unique_ptr<CTRZPartsInfo> owned(record);
        EXPECT_EQ(static_cast<CTRZPartsLayout*>(record)->GetPartsIdx(), 1);
    }
    {
        const standins::ChannelCommand* place = Last(floorPlan, 118);
        relaybus::DataAnalyzer an;
        an.SetData(place->buffer.constData(), static_cast<uint32_t>(place->buffer.size()));
        int32_t reserved = 0, type = 0, ok = 0, cmd = 0, sender = 0, param = 0;
        an.CheckData(reserved, type, ok);
        an.GetCommand(cmd, sender, param, ok);
        int32_t show = 0, px = 0, py = 0, pw = 0, ph = 0, active = 0;
        an.GetWndPlace(show, px, py, pw, ph, active, ok);
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(show, 1);
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
        EXPECT_EQ(pw, width);
        EXPECT_EQ(ph, height);
    }

    // A save the floor plan asks for while it is in front.
    const QString target = dir.filePath(QStringLiteral("saved.k3d"));
    const QString comment = QStringLiteral("床プランから保存");
    const size_t before = floorPlan.Received().size();
    ASSERT_TRUE(WaitUntil([&] { return Last(floorPlan, 118) && floorPlan.Received().back().command == 118; }, 1000));
    ASSERT_EQ(floorPlan.SendTo3D(108, 0, [&](relaybus::DataAnalyzer& an) {
        int32_t ok = 0;
        an.AddString(target, ok);
        an.AddString(comment, ok);
        AddReal(an, 0);
        an.AddString(QString(), ok);
        an.AddString(QString(), ok);
        AddReal(an, 0);
        AddReal(an, 1);
    }), 0);
    ASSERT_TRUE(WaitUntil([&] { return floorPlan.Received().size() > before; }, 30000));
    EXPECT_EQ(floorPlan.Received().back().command, 1001);
    EXPECT_EQ(floorPlan.Received().back().param, 0) << "saved";
    const QByteArray native = QFile::encodeName(target);
    int32_t w = 0, h = 0, bits = 0, thumbnail = 0;
    if (Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &thumbnail) != 0)
        thumbnail = 0;
    char loaded[260] = {};
    int32_t option = 0;
    ASSERT_EQ(Kxi_LoadFile(-1, native.constData(), loaded, thumbnail, &option), 0) << "reopens";
    EXPECT_EQ(QString::fromUtf8(loaded), comment);
    EXPECT_GT(Kxi_GetPartsNum(), 1);

    // The end.
    ASSERT_EQ(menu.SendTo3D(1000, 0), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(platform::NamedObjectExists(lock)) << "the lock was released";
    Kxi_Terminate();
}

// The program starts and answers the menu program however its runtime folder came to be: one so
// deep that a socket's path does not fit a socket address, or, without XDG_RUNTIME_DIR, one that
// another local user made first, open to all, with the single-instance lock held inside.
TEST(ChannelProcess, StartsUnderADeepOrAStrangersRuntimeFolder) {
    struct Case {
        const char* what;
        bool deep;
    } cases[] = {{"a deep runtime folder", true}, {"a stranger's runtime folder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        int held = -1;
        if (c.deep) {
            QString deep = dir.filePath(QStringLiteral("run"));
            while (deep.size() < 100)
                deep += QStringLiteral("/a-rather-long-folder-name");
            ASSERT_TRUE(QDir().mkpath(deep));
            ASSERT_EQ(::chmod(QFile::encodeName(deep).constData(), 0700), 0);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", QFile::encodeName(dir.path()));
            const QByteArray planted = QFile::encodeName(
                dir.filePath(QStringLiteral("vardello-runtime-%1").arg(getuid())));
            ASSERT_EQ(::mkdir(planted.constData(), 0777), 0);
            ASSERT_EQ(::mkdir(planted + "/tl-objects", 0777), 0);
            held = ::open(planted + "/tl-objects/3DTessalux3DRunning.obj", O_RDWR | O_CREAT, 0666);
            ASSERT_GE(held, 0);
            ASSERT_EQ(::write(held, "M00", 3), 3);
            ASSERT_EQ(::flock(held, LOCK_SH), 0);
            ASSERT_EQ(::chmod(planted.constData(), 0777), 0);
            if (getuid() == 0) {
                ASSERT_EQ(::chown(planted.constData(), 65534, 65534), 0);
            }
        }
        standins::ChannelPeer menu(QString::fromLatin1(standins::ChannelPeer::kMenu), 1);
        ASSERT_TRUE(menu.Listening());
        QProcess program;
        RunsAsAUser(program);
        // Straight into the window, whose running mark is one of the named objects.
        program.start(QStringLiteral(TL_TESSALINE), {QStringLiteral("/direct")});
        ASSERT_TRUE(program.waitForStarted());
        const tltest::KillAtExit stop{program};
        ASSERT_TRUE(WaitForReadyEvent(30000)) << "the ready event was never set";
        ASSERT_EQ(menu.SendTo3D(1000, 0), 0) << "the program's receiver listens";
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        if (held >= 0)
            ::close(held);
    }
}

} // namespace
