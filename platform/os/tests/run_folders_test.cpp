// Run folders: one private folder per run, the stale ones of this user's ended runs removed,
// and nothing of another run, another user or behind a link touched.
#include "tlos/paths.h"
#include "tlos/run_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

mode_t Mode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A process id that has ended: a child that exited and was reaped.
pid_t EndedPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

TEST(RunFolders, EachRunGetsItsOwnPrivateFolder) {
    const std::string a = platform::MakeRunFolder("~runtest"), b = platform::MakeRunFolder("~runtest");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path().string(), platform::TempDir());
    EXPECT_EQ(fs::path(a).filename().string().rfind("~runtest-" + std::to_string(::getpid()) + "-", 0),
              0u);
    EXPECT_EQ(Mode(a), 0700u);
    EXPECT_TRUE(platform::IsOwnFolder(a));
    EXPECT_TRUE(platform::RemoveOwnTree(a));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b)) << "another run's folder stays";
    EXPECT_TRUE(platform::RemoveOwnTree(b));
    EXPECT_TRUE(platform::MakeRunFolder("").empty());
    EXPECT_TRUE(platform::MakeRunFolder("a/b").empty());
}

TEST(RunFolders, OnlyThisUsersFoldersOfEndedRunsAreClearedAway) {
    const std::string temp = platform::TempDir();
    const std::string ended = temp + "/~runtest-" + std::to_string(EndedPid()) + "-abcdef";
    const std::string live = temp + "/~runtest-" + std::to_string(::getppid()) + "-abcdef";
    const std::string odd = temp + "/~runtest-x-abcdef";
    const std::string target = temp + "/kept-target";
    const std::string link = temp + "/~runtest-" + std::to_string(EndedPid()) + "-linked";
    for (const std::string& d : {ended, live, odd, target}) {
        fs::create_directory(d);
        Touch(d + "/file");
    }
    fs::create_directory_symlink(target, link);
    // A link inside a stale folder goes as a link: what it points to stays.
    fs::create_directory_symlink(target, ended + "/inside");

    const std::string made = platform::MakeRunFolder("~runtest");
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(live + "/file"));
    EXPECT_TRUE(fs::exists(odd + "/file"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target + "/file"));
    // Neither a link nor a folder behind it counts as this user's run folder to remove.
    EXPECT_FALSE(platform::RemoveOwnTree(link));
    EXPECT_TRUE(fs::exists(target + "/file"));
    for (const std::string& d : {made, live, odd, target})
        fs::remove_all(d);
    fs::remove(link);
}

TEST(RunFolders, OwnFilesGoAndEverythingElseStays) {
    const std::string temp = platform::TempDir();
    const std::string folder = temp + "/own", other = temp + "/other";
    fs::create_directory(folder);
    fs::create_directory(other);
    Touch(folder + "/a");
    Touch(other + "/b");
    fs::create_directory(folder + "/sub");
    Touch(folder + "/sub/c");
    fs::create_symlink(other + "/b", folder + "/link");
    platform::RemoveOwnFiles(folder);
    EXPECT_FALSE(fs::exists(folder + "/a"));
    EXPECT_TRUE(fs::exists(folder + "/sub/c"));
    EXPECT_TRUE(fs::is_symlink(folder + "/link"));
    EXPECT_TRUE(fs::exists(other + "/b"));
    // A link named as the folder is not followed.
    fs::create_directory_symlink(other, temp + "/linked");
    platform::RemoveOwnFiles(temp + "/linked");
    EXPECT_TRUE(fs::exists(other + "/b"));
    fs::remove_all(folder);
    fs::remove_all(other);
    fs::remove(temp + "/linked");
}

// The process's run folder is one folder for all its calls, and goes when the process exits;
// a forked child's exit leaves it.
TEST(RunFolders, TheProcessFolderGoesWithTheProcess) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipefd[0]);
        const std::string first = platform::RunFolder("~runtest");
        const bool same = platform::RunFolder("~other") == first;
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            std::exit(0); // runs the exit handlers of a copy of this process
        int status = 0;
        ::waitpid(grandchild, &status, 0);
        const std::string report = (same && fs::is_directory(first) ? "1" : "0") + first;
        if (::write(pipefd[1], report.data(), report.size()) < 0)
            ::_exit(2);
        ::close(pipefd[1]);
        std::exit(0);
    }
    ::close(pipefd[1]);
    char buffer[4096] = {};
    const ssize_t n = ::read(pipefd[0], buffer, sizeof buffer - 1);
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 1);
    const std::string report(buffer, size_t(n));
    EXPECT_EQ(report[0], '1') << "one folder for the process, still there after a child's exit";
    const std::string folder = report.substr(1);
    EXPECT_EQ(fs::path(folder).parent_path().string(), platform::TempDir());
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

} // namespace
