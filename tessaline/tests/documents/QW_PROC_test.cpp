// Running a plug-in and waiting for it: the hand-off files and the command line it is given.
#include "shell/QW_PROC.h"

#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/rt_screen.h>
#include <standins/path_programs.h>
#include <tlos/process.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaline;

namespace {

class PlugInRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        work = dir.filePath(QStringLiteral("work \"folder\" with blanks"));
        ASSERT_TRUE(QDir().mkpath(work));
        kept = Shell().TempWorkDir;
        Shell().TempWorkDir = work;
    }
    void TearDown() override { Shell().TempWorkDir = kept; }
    QTemporaryDir dir;
    QString work, kept;
};

TEST_F(PlugInRun, TheCommandLineGivesThePlugInFourWholeArguments) {
    const QString program = dir.filePath(QStringLiteral("plug ins/poly.exe"));
    const QString parameter = work + QStringLiteral("/~QWPLG.QWP");
    const QString line = QW_PROC::PlugInCommandLine(program, parameter);
    EXPECT_TRUE(line.startsWith(QLatin1Char('"') + program + QStringLiteral("\" \"")));
    const auto args = platform::SplitCommandLine(line.toStdString());
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0], program.toStdString());
    EXPECT_EQ(args[1], (work + QStringLiteral("/~QWPLG.QWS")).toStdString());
    EXPECT_EQ(args[2], parameter.toStdString());
    EXPECT_EQ(args[3], (work + QStringLiteral("/~QWPLG.QWO")).toStdString());
}

TEST_F(PlugInRun, AStaleScriptIsGoneBeforeTheRunAndTheRunWritesItsOwn) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    standins::StandinProgram plugin;
    plugin.outputs.push_back({1, {}, "9\r\nSHAP\r\n"});
    ASSERT_TRUE(programs.Add("polyplug", plugin));
    ASSERT_TRUE(programs.Add("cancelled"));
    const QString script = QW_PROC::PlugInScriptPath();
    const auto stale = [&] {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stale");
        QFile o(QW_PROC::PlugInOptionPath());
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    };

    // A plug-in closed without completing: no script left from before.
    stale();
    QW_PROC::RemoveStalePlugInFiles();
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_FALSE(QFile::exists(QW_PROC::PlugInOptionPath()));
    const QString cancelled = QString::fromStdString(programs.dir() + "/cancelled");
    ASSERT_TRUE(QW_PROC::RunAndWait(
        cancelled, QW_PROC::PlugInCommandLine(cancelled, QW_PROC::PlugInParameterPath())));
    EXPECT_FALSE(QFile::exists(script));

    stale();
    QW_PROC::RemoveStalePlugInFiles();
    const QString poly = QString::fromStdString(programs.dir() + "/polyplug");
    ASSERT_TRUE(QW_PROC::RunAndWait(
        poly, QW_PROC::PlugInCommandLine(poly, QW_PROC::PlugInParameterPath())));
    const auto calls = programs.Calls("polyplug");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 3u);
    EXPECT_EQ(calls[0][0], script.toStdString());
    QFile written(script);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("9\r\nSHAP\r\n"));
}

// The program runs, but the wait for it fails: with the end of children ignored, the system
// reaps the program itself and the wait finds no child to report on.
TEST_F(PlugInRun, AFailedWaitIsNoNormalEnd) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("utility"));
    const QString program = QString::fromStdString(programs.dir() + "/utility");
    const QString line = QLatin1Char('"') + program + QLatin1Char('"');
    struct Case {
        void (*childEnd)(int);
        bool result;
    } cases[] = {{SIG_DFL, true}, {SIG_IGN, false}};
    for (const Case& c : cases) {
        struct sigaction was {};
        struct sigaction now {};
        now.sa_handler = c.childEnd;
        ASSERT_EQ(::sigaction(SIGCHLD, &now, &was), 0);
        const size_t runs = programs.Calls("utility").size();
        const bool result = QW_PROC::RunAndWait(program, line);
        ::sigaction(SIGCHLD, &was, nullptr);
        EXPECT_EQ(result, c.result) << (c.childEnd == SIG_IGN ? "ignored" : "default");
        EXPECT_EQ(programs.Calls("utility").size(), runs + 1) << "the program ran";
    }
}

TEST_F(PlugInRun, MissingProgramsAndUnreadableFiles) {
    const QString missing = dir.filePath(QStringLiteral("no such program"));
    EXPECT_FALSE(QW_PROC::RunAndWait(missing, QLatin1Char('"') + missing + QLatin1Char('"')));

    const QString file = dir.filePath(QStringLiteral("a file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString path;
        bool readable;
    } cases[] = {{file, true}, {work, false}, {missing, false}, {QString(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(QW_PROC::FileExists(c.path), c.readable) << c.path.toStdString();
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(file).constData(), 0);
        EXPECT_FALSE(QW_PROC::FileExists(file));
    }
}

// The dialog goes to the middle of the screen; a half pixel goes to the even neighbour, as the
// window position's conversion rounds (1024 - 103 = 921 and 768 - 167 = 601 leave halves).
TEST(DialogHook, CentresTheDialogRoundingHalvesToEven) {
    const rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(96, {1024, 768}));
    struct Case {
        QSize size;
        QPoint at;
    } cases[] = {{{103, 167}, {460, 300}}, {{101, 165}, {462, 302}}, {{200, 100}, {412, 334}}};
    for (const Case& c : cases) {
        QWidget dialog;
        dialog.setFixedSize(c.size);
        QW_PROC::CenterDialogHook(dialog);
        EXPECT_EQ(dialog.x(), c.at.x()) << c.size.width();
        EXPECT_EQ(dialog.y(), c.at.y()) << c.size.height();
        EXPECT_EQ(dialog.width(), c.size.width());
    }
}

} // namespace
