// The list files' lines, the installer's mark for a program folder of every user, and the lock
// that several programs and sessions take on one list or settings file.
#include "tlos/atomic_file.h"
#include "tlos/file_lock.h"
#include "tlos/list_file.h"
#include "tlos/paths.h"
#include "tlos/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(ListFile, LinesReadAsWindowsAndOurWritersEndThem) {
    struct Case {
        const char* text;
        size_t limit;
        Lines lines;
    } cases[] = {
        {"", 0, {}},
        {"/a\r\n/b\r\n", 0, {"/a", "/b"}},
        {"/a\n/b", 0, {"/a", "/b"}},               // bare LF, a last line without its end
        {"/a\r\r\n/b\r\r\n", 0, {"/a", "/b"}},     // CR CR LF, as other writers end entries
        {"/a\r\n\r\n/c\r\n", 0, {"/a", "", "/c"}}, // an empty line is a line
        {"/a\r\n/b\r\n/c\r\n", 2, {"/a", "/b"}},
        {"/a\rb\r\n", 0, {"/a\rb"}}, // a CR inside a line is no line end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::ReadListLines(c.text, c.limit), c.lines);
    }
}

// An entry holding a line end would come back as two entries (or as another name): the writer
// leaves it out, and every entry it keeps reads back as written.
TEST(ListFile, AnEntryHoldingALineEndIsLeftOutAndTheRestReadBackWhole) {
    const Lines entries{"/lib/a.bmp", "/lib/two\nlines.bmp", "/lib/b.bmp", "/lib/cr\r.bmp",
                        "/lib/表ソ.bmp"};
    const std::string text = platform::WriteListLines(entries);
    EXPECT_EQ(text, "/lib/a.bmp\r\n/lib/b.bmp\r\n/lib/表ソ.bmp\r\n");
    EXPECT_EQ(platform::ReadListLines(text), (Lines{"/lib/a.bmp", "/lib/b.bmp", "/lib/表ソ.bmp"}));
    EXPECT_FALSE(platform::IsListEntry("a\nb"));
    EXPECT_TRUE(platform::IsListEntry("/lib/a b.bmp"));
}

TEST(ProgramFolder, TheInstallersMarkCoversTheFolderAndWhatLiesBelow) {
    const std::string top = platform::TempDir() + "/suite";
    ASSERT_TRUE(platform::MakeDirs(top + "/data/PARTS"));
    EXPECT_FALSE(platform::IsForEveryUser(top + "/data/PARTS/HISTORY.DAT"));
    ASSERT_TRUE(platform::WriteFileAtomic(top + "/data/" + platform::kForEveryUserMark, ""));
    for (const char* below : {"/data", "/data/", "/data/PARTS/HISTORY.DAT", "/data/drapewiz/x"})
        EXPECT_TRUE(platform::IsForEveryUser(top + below)) << below;
    EXPECT_FALSE(platform::IsForEveryUser(top)) << "not the folder above";
    EXPECT_FALSE(platform::IsForEveryUser(top + "/other/data"));
    EXPECT_FALSE(platform::IsForEveryUser(""));
    platform::RemoveAll(top);
}

// Appends one line to `log` under the lock of `file`, `n` times: a read, a change and a write
// back, as the programs change a list.
void AppendUnderLock(const std::string& file, const std::string& tag, int n) {
    for (int i = 0; i < n; ++i) {
        const platform::FileLock lock(file);
        if (!lock.Locked())
            _exit(3);
        std::string text;
        platform::ReadFile(file, text);
        text += tag + std::to_string(i) + "\n";
        if (!platform::WriteFileAtomic(file, text))
            _exit(4);
    }
}

// Writes `n` keys of its own into one section of the settings file `ini`.
void WriteKeys(const std::string& ini, const std::string& tag, int n) {
    for (int i = 0; i < n; ++i)
        if (!platform::IniWriteString(ini, "Keys", tag + std::to_string(i), "1"))
            _exit(5);
}

// Two sessions of one user (a desktop and an ssh start, each with a runtime folder of its own,
// or none at all) change one list and one settings file at once: they take one lock each, and
// no change is lost.
TEST(FileLock, SessionsWithTheirOwnRuntimeFoldersOrNoneShareTheLockOfAFile) {
    const std::string dir = platform::TempDir() + "/lists";
    ASSERT_TRUE(platform::MakeDirs(dir));
    const std::string list = dir + "/HISTORY.DAT";
    const std::string ini = dir + "/Tessaline.ini";
    // No runtime folder at all: none named, and neither fallback can be made.
    const std::string blocked = platform::TempDir() + "/not-a-folder";
    ASSERT_TRUE(platform::WriteFileAtomic(blocked, ""));
    const std::vector<std::vector<std::pair<const char*, std::string>>> sessions = {
        {{"XDG_RUNTIME_DIR", platform::TempDir() + "/run-desktop"}},
        {{"XDG_RUNTIME_DIR", platform::TempDir() + "/run-ssh"}},
        {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", blocked}, {"XDG_CACHE_HOME", blocked}},
    };
    constexpr int kEach = 40;
    // Each session waits at a barrier (the end of a pipe the parent closes), so all change the
    // list at once.
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    for (size_t p = 0; p < sessions.size(); ++p) {
        if (fork() != 0)
            continue;
        for (const auto& [name, value] : sessions[p]) {
            if (value.empty()) {
                ::unsetenv(name);
                continue;
            }
            ::setenv(name, value.c_str(), 1);
            if (std::string(name) == "XDG_RUNTIME_DIR")
                platform::MakePrivateDir(value);
        }
        ::close(barrier[1]);
        char byte;
        _exit(::read(barrier[0], &byte, 1) == 0
                  ? (AppendUnderLock(list, "s" + std::to_string(p) + "-", kEach),
                     WriteKeys(ini, "s" + std::to_string(p) + "-", kEach), 0)
                  : 2);
    }
    ::close(barrier[0]);
    ::close(barrier[1]);
    int status = 0, ended = 0;
    while (::wait(&status) > 0) {
        ++ended;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "exit " << WEXITSTATUS(status);
    }
    ASSERT_EQ(size_t(ended), sessions.size());
    std::string text;
    ASSERT_TRUE(platform::ReadFile(list, text));
    const Lines lines = platform::ReadListLines(text);
    EXPECT_EQ(lines.size(), sessions.size() * kEach);
    for (size_t p = 0; p < sessions.size(); ++p)
        for (int i = 0; i < kEach; ++i)
            EXPECT_NE(std::find(lines.begin(), lines.end(),
                                "s" + std::to_string(p) + "-" + std::to_string(i)),
                      lines.end())
                << p << "-" << i;
    EXPECT_EQ(platform::IniKeyNames(ini, "Keys").size(), sessions.size() * kEach);
}

// A settings file in a folder shared by the users of the machine: another user who may write the
// file may take the lock the first one left beside it, and a change that finds nothing to do
// takes no lock at all, so it leaves nothing in a folder the program only reads.
TEST(FileLock, ASharedSettingsFileIsChangedByEachUserAndReadOnlyFoldersKeepNoLock) {
    // A folder every user can reach (the tests' own temporary folder is private).
    char made[] = "/tmp/tl-shared-XXXXXX";
    ASSERT_NE(::mkdtemp(made), nullptr);
    const std::string top = made;
    ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
    const std::string dir = top + "/shared";
    ASSERT_TRUE(platform::MakeDirs(dir));
    const std::string ini = dir + "/Shared.ini";
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(platform::IniWriteString(ini, "S", "first", "1"));
    ::umask(mask);
    ASSERT_TRUE(platform::FileExists(dir + "/.Shared.ini.lock"));

    const std::string readOnly = top + "/read-only";
    ASSERT_TRUE(platform::MakeDirs(readOnly));
    ASSERT_TRUE(platform::WriteFileAtomic(readOnly + "/Program.ini", "[S]\r\nk=v\r\n"));
    ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
    const auto tryAsOther = [&](const std::function<bool()>& change) {
        const pid_t kid = fork();
        if (kid == 0) {
            // As root here the folder's modes stop nobody: be another user.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(2);
            _exit(change() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(kid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(
        tryAsOther([&] { return platform::IniDeleteKey(readOnly + "/Program.ini", "S", "none"); }),
        0);
    EXPECT_EQ(tryAsOther([&] {
                  return platform::IniWriteString(readOnly + "/Program.ini", "S", "k", "w");
              }),
              1);
    Lines left;
    for (const auto& e : std::filesystem::directory_iterator(readOnly))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, Lines{"Program.ini"});
    ::chmod(readOnly.c_str(), 0755);

    if (::geteuid() != 0) {
        platform::RemoveAll(top);
        GTEST_SKIP() << "another user's lock needs two users";
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
    EXPECT_EQ(tryAsOther([&] { return platform::IniWriteString(ini, "S", "second", "2"); }), 0);
    EXPECT_EQ(platform::IniGetString(ini, "S", "second", ""), "2");
    EXPECT_EQ(platform::IniGetString(ini, "S", "first", ""), "1");
    platform::RemoveAll(top);
}

} // namespace
