/*
 * Checks LogStream on real files in the working directory, then the session log that DBG_UTIL
 * opens in the application-data folder. Tests whose file names or lines carry a date or time pin
 * the clock first, so results compare as literal text. Contents are read back as raw bytes; open
 * flags come from /proc, which ties the write-through test to Linux. The session-log tests work on
 * process-wide objects, so each closes the session log before it ends.
 */
#include "shell/AppFolders.h"
#include "shell/AppInfo.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/LogStream.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <fcntl.h>

using tessaline::LogStream;

namespace {

// The clock is set through a static call, so it holds for every LogStream in the process. The
// destructor passes nullptr, not the clock set before, so two pins in nested scopes do not stack.
struct PinnedClock {
    explicit PinnedClock(QDateTime t) {
        LogStream::SetClock([t] { return t; });
    }
    ~PinnedClock() { LogStream::SetClock(nullptr); }
};

std::string Bytes(const QString& path) {
    std::string s;
    platform::ReadFile(QFile::encodeName(path).toStdString(), s);
    return s;
}

// Month, day, hour, minute and second have one digit, so missing zero padding shows: 20240105,
// 090503, 09:05:03.007.
const QDateTime kMorning(QDate(2024, 1, 5), QTime(9, 5, 3, 7));

TEST(LogStream, NumberTokenTakesTheFirstFreeNumber) {
    PinnedClock clock(kMorning);
    platform::WriteFileAtomic("3dcr_20240105_1.log", "");
    platform::WriteFileAtomic("3dcr_20240105_2.log", "");
    LogStream log;
    ASSERT_TRUE(log.OpenFile("3dcr_<date>_<NO>.log", 0));
    EXPECT_EQ(log.FilePath(), "3dcr_20240105_3.log");
    EXPECT_EQ(LogStream::ExpandFileName("a_<TIME>.log"), "a_090503.log");
}

TEST(LogStream, OpenOptions) {
    platform::WriteFileAtomic("plain.log", "old\r\n");
    LogStream log;
    // The file exists, so OptionCreateNew must fail; the failed open leaves the stream closed with
    // an empty path and ready for the next OpenFile.
    EXPECT_FALSE(log.OpenFile("plain.log", LogStream::OptionCreateNew));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.FilePath(), "");
    ASSERT_TRUE(log.OpenFile("plain.log", LogStream::OptionAppend));
    // PutNote adds only the line end; unlike PutLine it writes no time stamp.
    log.PutNote("new", 0);
    log.CloseFile(false);
    EXPECT_EQ(Bytes("plain.log"), "old\r\nnew\r\n");
    ASSERT_TRUE(log.OpenFile("plain.log", 0)); // neither bit: replaced
    log.CloseFile(false);
    EXPECT_EQ(Bytes("plain.log"), "");
    EXPECT_FALSE(log.OpenFile("no/such/dir/x.log", 0));
}

// The open flags of this process's descriptors on `path`, as the system reports them.
std::vector<long> OpenFlagsOf(const QString& path) {
    std::vector<long> flags;
    const QString target = QFileInfo(path).absoluteFilePath();
    // Descriptors are links; QDir::System also lists those whose target is a pipe, a socket or
    // gone.
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(QStringLiteral("/proc/self/fd/") + fd).symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        // The value after "flags:" is octal, hence base 8: 010001 reads as 4097, not 10001.
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:"))
                flags.push_back(line.mid(6).trimmed().toLong(nullptr, 8));
    }
    return flags;
}

// Every way of opening writes through to the disk, line by line.
TEST(LogStream, TheFileIsWrittenThrough) {
    for (int32_t option : {0, int32_t(LogStream::OptionAppend), int32_t(LogStream::OptionCreateNew)}) {
        SCOPED_TRACE(option);
        // OptionCreateNew fails on an existing file, so one left by an earlier run must go first.
        QFile::remove("through.log");
        LogStream log;
        ASSERT_TRUE(log.OpenFile("through.log", option));
        const std::vector<long> flags = OpenFlagsOf("through.log");
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_EQ(flags[0] & O_DSYNC, O_DSYNC);
        log.CloseFile(true);
    }
}

TEST(LogStream, DeleteOnCloseAndOnDestruction) {
    {
        // No CloseFile here: the destructor at the end of the block has to delete the file.
        LogStream log;
        ASSERT_TRUE(log.OpenFile("d.log", LogStream::OptionDeleteOnClose));
        EXPECT_TRUE(QFile::exists("d.log"));
    }
    EXPECT_FALSE(QFile::exists("d.log"));
    LogStream log;
    ASSERT_TRUE(log.OpenFile("k.log", 0));
    log.CloseFile(false);
    EXPECT_TRUE(QFile::exists("k.log"));
    // Opened without OptionDeleteOnClose, so CloseFile(true) deletes the file by its argument
    // alone.
    ASSERT_TRUE(log.OpenFile("k.log", LogStream::OptionAppend));
    log.CloseFile(true);
    EXPECT_FALSE(QFile::exists("k.log"));
}

TEST(LogStream, LineFormatLevelsAndEvent) {
    PinnedClock clock(kMorning);
    LogStream log;
    log.SetOutputLevel(5);
    ASSERT_TRUE(log.OpenFile("l.log", 0));
    EXPECT_EQ(log.OutputLevel(), 0); // opening resets the level
    std::vector<QString> printed;
    log.AddOnPrint([&](const QString& t, LogStream& sender) {
        EXPECT_EQ(&sender, &log);
        printed.push_back(t);
    });
    // Level 0 against output level 0 is written; below, 1 against 2 is dropped, and "off" at 3
    // would pass if the stream were enabled.
    log.PutLine("表示ソフト", 0);
    log.SetOutputLevel(2);
    log.PutLine("low", 1);
    log.SetEnabled(false);
    log.PutLine("off", 3);
    log.CloseFile(false);
    log.PutLine("closed", 3);
    EXPECT_EQ(Bytes("l.log"), "09:05:03.007, " + acp::Encode("表示ソフト") + "\r\n");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "09:05:03.007, 表示ソフト\r\n");
}

TEST(SessionLog, OneFilePerRunKeptOnlyAfterAnAbruptEnd) {
    PinnedClock clock(QDateTime(QDate(2024, 1, 5), QTime(10, 0, 0, 0)));
    QString dir = tessaline::LocalAppDataFolder();
    EXPECT_TRUE(dir.endsWith("/Vardello/TESSALINE/"));
    // A previous run that crashed left its log.
    platform::WriteFileAtomic(QFile::encodeName(dir + "3dcr_20240105_1.log").toStdString(), "x");
    tessaline::DBG_UTIL::OpenSessionLog();
    tessaline::DBG_UTIL::OpenSessionLog(); // a second call keeps the first file
    QString path = tessaline::DBG_UTIL::SessionLog().FilePath();
    EXPECT_EQ(path, dir + "3dcr_20240105_2.log");
    tessaline::DBG_UTIL::TraceSection("ABC");
    // Read while the log is still open, so both lines must already be in the file. The rule of 70
    // dashes has no time stamp.
    EXPECT_EQ(Bytes(path), std::string(70, '-') + "\r\n10:00:00.000, ABC\r\n");
    // Closing deletes this run's file; the crashed run's number 1 stays, which is why this run got
    // 2.
    tessaline::DBG_UTIL::CloseSessionLog();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(dir + "3dcr_20240105_1.log"));
}

// The log lies in the settings object's application-data folder, also when an installation
// profile names that folder: its folder, relative, lies below the user's local application-data
// folder and is made there.
TEST(SessionLog, OpensInTheApplicationDataFolderOfTheSettings) {
    PinnedClock clock(QDateTime(QDate(2024, 1, 5), QTime(10, 0, 0, 0)));
    const QString ini = QDir::temp().filePath("log-profile.ini");
    for (const auto& [key, value] : {std::pair{"RegPath", "Software\\Vardello\\3D Tessalux"},
                                     std::pair{"AppDataPath", "z\\logs\\"}})
        ASSERT_TRUE(platform::IniWriteString(ini.toStdString(), "Profile", key, value));
    ASSERT_TRUE(tessaline::App().LoadSettingFile(ini, "Profile"));
    const QString expected = tessaline::UserLocalAppDataFolder() + "z/logs/";
    // Removed first so that the check below proves AppDataDir made it.
    QDir(expected).removeRecursively();
    tessaline::KxRegist().SetUseAppInfo(true);
    EXPECT_EQ(tessaline::KxRegist().AppDataDir(), expected);
    EXPECT_TRUE(QDir(expected).exists()) << "made when missing";
    // OpenSessionLog keeps a log that is already open, so one from another folder has to be closed
    // first.
    tessaline::DBG_UTIL::CloseSessionLog();
    tessaline::DBG_UTIL::OpenSessionLog();
    const QString path = tessaline::DBG_UTIL::SessionLog().FilePath();
    EXPECT_EQ(path, expected + "3dcr_20240105_1.log");
    tessaline::DBG_UTIL::CloseSessionLog();
    EXPECT_FALSE(QFile::exists(path));
    // KxRegist is shared by the process; switching back returns later tests to the default folder.
    tessaline::KxRegist().SetUseAppInfo(false);
    EXPECT_EQ(tessaline::KxRegist().AppDataDir(), tessaline::LocalAppDataFolder());
}

} // namespace
