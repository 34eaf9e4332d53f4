// The list files' lines, the installer's mark for a program folder of every user, and the lock
// that several programs and sessions take on one list.
#include "tlos/atomic_file.h"
#include "tlos/file_lock.h"
#include "tlos/list_file.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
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

// Two sessions of one user (a desktop and an ssh start, each with a runtime folder of its own,
// or none at all) change one list at once: they take one lock, and no change is lost.
TEST(FileLock, SessionsWithTheirOwnRuntimeFoldersOrNoneShareTheLockOfAFile) {
    const std::string dir = platform::TempDir() + "/lists";
    ASSERT_TRUE(platform::MakeDirs(dir));
    const std::string list = dir + "/HISTORY.DAT";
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
                  ? (AppendUnderLock(list, "s" + std::to_string(p) + "-", kEach), 0)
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
}

} // namespace
