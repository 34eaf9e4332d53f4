// A save killed at any moment leaves the previous model file whole.
#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <thread>

TEST(KillDuringSave, ThePreviousModelFileStaysReadable) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    const QString dir = QDir::temp().filePath(QStringLiteral("killsave"));
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = QDir(dir).filePath(QStringLiteral("house.k3d"));
    const QByteArray native = QFile::encodeName(target);
    // Kills after increasing pauses so that some land inside a save's write.
    for (int round = 0; round < 6; ++round) {
        QProcess child;
        child.start(QStringLiteral(TL_SAVE_CHILD), {target});
        ASSERT_TRUE(child.waitForStarted());
        // Wait for the first complete save, then let the next ones run for a moment.
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(30000))
                << child.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 11 * round));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        char title[64] = {}, comment[256] = {};
        ASSERT_EQ(Kxi_GetFileComment(native.constData(), 0, title, comment), 0) << round;
        EXPECT_TRUE(std::string(comment) == "A" || std::string(comment) == "B") << comment;
        char loaded[260] = {};
        ASSERT_EQ(Kxi_LoadFile(-1, native.constData(), loaded, 0, nullptr), 0) << round;
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 400);
    }
    // The next save in that folder clears what the killed saves left behind.
    tessaline::Channel().m_FilePath = target;
    tessaline::Channel().m_PartsIndex = 0;
    tessaline::Channel().m_FileSaveIndex = 6;
    tessaline::Channel().m_HistryWrite = false;
    tessaline::CommandForm::FileSave3D();
    EXPECT_TRUE(tessaline::Channel().m_CmdResult);
    EXPECT_TRUE(
        QDir(dir).entryList({QStringLiteral("*~tvrsave_*")}, QDir::Files | QDir::Hidden).isEmpty());
    QDir(dir).removeRecursively();
}
