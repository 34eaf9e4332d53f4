// Rendrix as the main program starts it: its real process.
#include "CRenderApp.h"

#include "tlos/atomic_file.h"
#include "tlos/named_objects.h"
#include "tlos/paths.h"
#include "tltest/sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The defaults describe a run that did not end well; exitCode and output speak for the program
// only once finished is true.
struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

QString BinDir() {
    return QCoreApplication::applicationDirPath() + "/../bin";
}

// Starts the program in a copy of this process's environment and waits for its end. Without an
// answers path TL_ANSWER_FILE is left as inherited. The program argument lets a test start a copy
// from another folder with the same set-up.
ProcessRun RunRendrix(const QStringList& args, const std::string& tmp,
                      const std::string& answers = {},
                      const QString& program = BinDir() + "/rendrix") {
    const QString bin = BinDir();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The log and the marker file land in this folder, where the tests look for them, so each test
    // passes a folder of its own.
    env.insert("TMPDIR", QString::fromStdString(tmp));
    // Made absolute and set explicitly, so that a copy started from outside the bin folder still
    // finds the shared libraries there.
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    env.insert("kx3d_debug_out_dir", QString::fromStdString(tmp));
    if (!answers.empty())
        env.insert("TL_ANSWER_FILE", QString::fromStdString(answers));
    p.setProcessEnvironment(env);
    // With both channels merged, an empty output shows that nothing went to standard error either.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ProcessRun run;
    // A start that failed, a run over 60 seconds and a crash all give false here. A child still
    // running after the time limit is killed when p goes out of scope.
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
        // Holding the event in the test process stands for a first copy, with no need to start one
        // and keep it alive. A handle of 0 means that the event could not be made.
        const uint32_t held =
            platform::CreateEvent(rendrix::kInstanceEventName, true, true, &error);
        ASSERT_NE(held, 0u);
        const ProcessRun second = RunRendrix(args, tmp);
        // Closed before the assertions, because a failing ASSERT leaves the function at once and
        // would keep the event held. The run further down also needs it released to count as the
        // first copy.
        platform::CloseHandle(held);
        ASSERT_TRUE(second.finished);
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_TRUE(second.output.isEmpty()) << second.output.toStdString();
        // It ended before the start made anything.
        EXPECT_FALSE(platform::FileExists(platform::JoinPath(tmp, "RENDRIX_DEBUG_LOG.log")));
    }
    // Alone it gets past the check, makes its marker and logs in; a login turned down ends it.
    const std::string answers = platform::JoinPath(tmp, "answers.json");
    ASSERT_TRUE(platform::WriteFileAtomic(
        answers, R"([{"dialog": "mdMentalRayFirstDialog", "button": 2}])"));
    const ProcessRun alone = RunRendrix(args, tmp, answers);
    ASSERT_TRUE(alone.finished);
    // A declined login is an ordinary end for the program, so the exit code is 0 here as well.
    EXPECT_EQ(alone.exitCode, 0) << alone.output.toStdString();
    // The same marker had to be missing after the second copy; finding it now shows that its
    // absence there came from the early end.
    EXPECT_TRUE(platform::FileExists(platform::JoinPath(tmp, "RENDRIX_DEBUG_LOG.log")));
    std::string log;
    ASSERT_TRUE(platform::ReadFile(platform::JoinPath(tmp, "rendrix.log"), log));
    EXPECT_NE(log.find("ログイン失敗"), std::string::npos) << log;
}

// The mail command leaves its attachment for the mail client; a later start of the program
// removes such folders once they are a day old.
TEST(RendrixProcess, TheStartRemovesDayOldMailAttachments) {
    const std::string tmp = platform::JoinPath(tltest::SandboxDir(), "mails");
    // Both folder names share the prefix and length and get the same content, so age is the one
    // thing that can decide which folder goes.
    const std::string old = platform::JoinPath(tmp, "afxK2m9Qz");
    const std::string young = platform::JoinPath(tmp, "afxP0w7Lx");
    for (const std::string& folder : {old, young}) {
        ASSERT_TRUE(platform::MakeDirs(folder));
        ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(folder, "room.jpg"), "jpeg"));
    }
    // 25 * 3600 = 90000 seconds, one hour more than the 86400 of a day, so the old folder is
    // clearly past the limit.
    const time_t dayAndHourAgo = ::time(nullptr) - 25 * 3600;
    const timeval times[2] = {{dayAndHourAgo, 0}, {dayAndHourAgo, 0}};
    // Must come after the file is written: creating room.jpg updates the folder's modification
    // time and would make it young again.
    ASSERT_EQ(::utimes(old.c_str(), times), 0);
    const std::string answers = platform::JoinPath(tmp, "answers.json");
    ASSERT_TRUE(platform::WriteFileAtomic(
        answers, R"([{"dialog": "mdMentalRayFirstDialog", "button": 2}])"));
    const ProcessRun run = RunRendrix({"/data/room.k3d"}, tmp, answers);
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(platform::DirExists(old)) << run.output.toStdString();
    EXPECT_TRUE(platform::FileExists(platform::JoinPath(young, "room.jpg")));
}

// The program keeps its settings and data under the name of its own file, so a renamed copy
// does not share them with the original.
TEST(RendrixProcess, ARenamedCopyKeepsItsDataUnderItsOwnName) {
    const std::string tmp = platform::JoinPath(tltest::SandboxDir(), "renamed");
    ASSERT_TRUE(platform::MakeDirs(tmp));
    const std::string copy = platform::JoinPath(tmp, "Rendrix2");
    std::error_code ec;
    const std::string original = (BinDir() + "/rendrix").toStdString();
    // A hard link gives the same file a second name without copying it, and unlike a symbolic link
    // it has no target path that leads back to the original name.
    std::filesystem::create_hard_link(original, copy, ec);
    if (ec) {
        // Linking fails, for example, when the sandbox lies on another file system than the build;
        // a real copy does the same job there.
        ASSERT_TRUE(std::filesystem::copy_file(original, copy, ec)) << ec.message();
    }
    const std::string answers = platform::JoinPath(tmp, "answers.json");
    ASSERT_TRUE(platform::WriteFileAtomic(
        answers, R"([{"dialog": "mdMentalRayFirstDialog", "button": 2}])"));
    const ProcessRun run =
        RunRendrix({"/data/room.k3d"}, tmp, answers, QString::fromStdString(copy));
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    const std::string appData = platform::GetSpecialFolderPath(platform::CSIDL_APPDATA);
    EXPECT_TRUE(platform::DirExists(platform::JoinPath(appData, "Vardello/Rendrix2")))
        << run.output.toStdString();
    // The data folder must carry the new name alone; a folder under the original name would mean
    // that the name is fixed in the program.
    EXPECT_FALSE(platform::DirExists(platform::JoinPath(appData, "Vardello/rendrix")));
}

} // namespace
