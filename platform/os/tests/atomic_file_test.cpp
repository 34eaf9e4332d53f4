#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(platform::WriteFileAtomic("a.txt", "old"));
    ASSERT_TRUE(platform::WriteFileAtomic("a.txt", "new contents"));
    std::string got;
    ASSERT_TRUE(platform::ReadFile("a.txt", got));
    EXPECT_EQ(got, "new contents");
    for (auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find(".a.txt"), std::string::npos);
}

TEST(AtomicFile, DiscardedOrFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(platform::WriteFileAtomic("b.txt", "good"));
    {
        platform::AtomicFile f("b.txt");
        ASSERT_TRUE(f.ok());
        f.Write("half");
    } // never committed
    std::string got;
    ASSERT_TRUE(platform::ReadFile("b.txt", got));
    EXPECT_EQ(got, "good");

    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic("no/such/dir/c.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
    ASSERT_TRUE(platform::WriteFileAtomic("p.txt", "x"));
    chmod("p.txt", 0600);
    ASSERT_TRUE(platform::WriteFileAtomic("p.txt", "y"));
    struct stat st {};
    ASSERT_EQ(stat("p.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, WriterKilledMidWayLeavesTheOldFileIntact) {
    ASSERT_TRUE(platform::WriteFileAtomic("k.txt", "previous"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        platform::AtomicFile f("k.txt");
        f.Write(std::string(1 << 20, 'z'));
        char c = 1;
        (void)!write(ready[1], &c, 1);
        pause(); // killed here, before Commit
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string got;
    ASSERT_TRUE(platform::ReadFile("k.txt", got));
    EXPECT_EQ(got, "previous");
}

} // namespace
