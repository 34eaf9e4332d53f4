// Rendrix as the main program starts it: its real process.
#include "CRenderApp.h"

#include "tlos/named_objects.h"
#include "tlos/paths.h"
#include "tltest/sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

ProcessRun RunRendrix(const QStringList& args, const std::string& tmp) {
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(tmp));
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(bin + "/rendrix", args);
    ProcessRun run;
    run.finished = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.output = p.readAll();
    return run;
}

TEST(RendrixProcess, SecondCopyEndsAtOnceSilently) {
    const std::string tmp = platform::JoinPath(tltest::SandboxDir(), "second");
    platform::MakeDirs(tmp);
    const QStringList args = {"/data/room.k3d", "-w", "640", "-h", "480", "-d", "0"};
    {
        // A running copy holds the event.
        uint32_t error = 0;
        const uint32_t held = platform::CreateEvent(rendrix::kInstanceEventName, true, true, &error);
        ASSERT_NE(held, 0u);
        const ProcessRun second = RunRendrix(args, tmp);
        platform::CloseHandle(held);
        ASSERT_TRUE(second.finished);
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_TRUE(second.output.isEmpty()) << second.output.toStdString();
        // It ended before the start made anything.
        EXPECT_FALSE(platform::FileExists(platform::JoinPath(tmp, "RENDRIX_DEBUG_LOG.log")));
    }
    // Alone it gets past the check and makes its marker.
    const ProcessRun alone = RunRendrix(args, tmp);
    ASSERT_TRUE(alone.finished);
    EXPECT_TRUE(platform::FileExists(platform::JoinPath(tmp, "RENDRIX_DEBUG_LOG.log")));
}

} // namespace
