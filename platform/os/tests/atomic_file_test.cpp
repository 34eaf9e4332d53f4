#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/prctl.h>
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

TEST(AtomicFile, RunsWrittenManyAtATimeMakeTheFileTheyJoinInto) {
    // More runs than one call takes, empty ones among them, and one of megabytes.
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back(i % 7 == 3 ? std::string()
                                   : std::string(size_t(i % 50 + 1), char('a' + i % 26)));
    texts[500] = std::string(3 << 20, 'M');
    std::vector<std::string_view> runs(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& t : texts)
        joined += t;
    {
        platform::AtomicFile f("runs.bin");
        ASSERT_TRUE(f.Write(runs.data(), runs.size()));
        ASSERT_TRUE(f.Write("end"));
        ASSERT_TRUE(f.Commit());
    }
    std::string got;
    ASSERT_TRUE(platform::ReadFile("runs.bin", got));
    EXPECT_EQ(got, joined + "end");
}

// This process's descriptors open on an earlier, replaced version of the file at `path`.
int HeldReplaced(const std::string& path) {
    const std::string gone = std::filesystem::absolute(path).string() + " (deleted)";
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        n += std::filesystem::read_symlink(e.path(), ec).string() == gone;
    }
    return n;
}

TEST(AtomicFile, ALargeReplacedFileIsLetGoOfAndItsReadersKeepIt) {
    // A reader opens the first version; the writer replaces it twice, commits and a discard.
    const std::string first(9 << 20, 'a');
    ASSERT_TRUE(platform::WriteFileAtomic("big.bin", first));
    const int reader = ::open("big.bin", O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(platform::WriteFileAtomic("big.bin", std::string(9 << 20, 'b')));
    ASSERT_TRUE(platform::WriteFileAtomic("big.bin", std::string(5 << 20, 'c')));
    {
        platform::AtomicFile f("big.bin");
        ASSERT_TRUE(f.Write("never committed"));
    }
    std::string got;
    ASSERT_TRUE(platform::ReadFile("big.bin", got));
    EXPECT_EQ(got, std::string(5 << 20, 'c'));
    std::string read(first.size() + 1, '\0');
    EXPECT_EQ(::pread(reader, read.data(), read.size(), 0), ssize_t(first.size()));
    read.resize(first.size());
    EXPECT_TRUE(read == first);
    // The writer's holds on the versions it replaced are all let go of: only the reader's stays.
    int held = HeldReplaced("big.bin");
    for (int i = 0; i < 1000 && held != 1; ++i) {
        ::usleep(10000);
        held = HeldReplaced("big.bin");
    }
    EXPECT_EQ(held, 1);
    ::close(reader);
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

// The temporaries beside `target` in the current folder.
std::vector<std::string> Temporaries(const std::string& target) {
    std::vector<std::string> found;
    for (auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("." + target + ".tmp", 0) == 0)
            found.push_back(e.path().filename().string());
    return found;
}

// A child that starts a save of `target`, writes 1 MB and stops there until it is killed; -1
// when none could be started. The child goes with this process, whatever ends it.
pid_t StartSaveAndStop(const std::string& target) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(1);
        platform::AtomicFile f(target);
        f.Write(std::string(1 << 20, 'z'));
        char c = 1;
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    // With the write end closed here, a child that ends before it is ready ends the wait too.
    close(ready[1]);
    char c = 0;
    const bool started = pid > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
    if (pid > 0 && !started) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return started ? pid : -1;
}

void Kill(pid_t pid) {
    // Never -1 or 0: those would reach every process of the user or of the group.
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The stopped saves of a test, killed and reaped however the test ends: a failed assertion
// returns early and must leave no child paused behind it.
class StoppedSaves {
public:
    StoppedSaves() = default;
    StoppedSaves(const StoppedSaves&) = delete;
    StoppedSaves& operator=(const StoppedSaves&) = delete;
    ~StoppedSaves() { KillAll(); }
    // Starts one; false when it could not be.
    bool Start(const std::string& target) {
        const pid_t pid = StartSaveAndStop(target);
        if (pid > 0)
            pids_.push_back(pid);
        return pid > 0;
    }
    size_t size() const { return pids_.size(); }
    void KillAll() {
        for (pid_t pid : pids_)
            Kill(pid);
        pids_.clear();
    }

private:
    std::vector<pid_t> pids_;
};

TEST(AtomicFile, WriterKilledMidWayLeavesTheOldFileIntact) {
    ASSERT_TRUE(platform::WriteFileAtomic("k.txt", "previous"));
    StoppedSaves writer;
    ASSERT_TRUE(writer.Start("k.txt")); // killed before its commit
    writer.KillAll();
    std::string got;
    ASSERT_TRUE(platform::ReadFile("k.txt", got));
    EXPECT_EQ(got, "previous");
}

TEST(AtomicFile, SavesKilledMidWayLeaveNoTemporaryForTheNextSave) {
    ASSERT_TRUE(platform::WriteFileAtomic("room.k3d", "previous"));
    // Temporaries that belong to another file are not this target's to remove.
    ASSERT_TRUE(platform::WriteFileAtomic(".room.k3d.bak", "x"));
    StoppedSaves saves;
    ASSERT_TRUE(saves.Start("other.k3d"));
    saves.KillAll();
    // Each killed save leaves its partial temporary; the next save removes it first.
    std::vector<std::string> stale;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(saves.Start("room.k3d"));
        saves.KillAll();
        const std::vector<std::string> now = Temporaries("room.k3d");
        ASSERT_EQ(now.size(), 1u);
        EXPECT_TRUE(stale.empty() || now[0] != stale.back());
        stale.push_back(now[0]);
    }
    // A save still running elsewhere keeps its temporary.
    ASSERT_TRUE(saves.Start("room.k3d"));
    const std::vector<std::string> live = Temporaries("room.k3d");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NE(live[0], stale.back());

    ASSERT_TRUE(platform::WriteFileAtomic("room.k3d", "saved once more"));
    EXPECT_EQ(Temporaries("room.k3d"), live);
    saves.KillAll();
    ASSERT_TRUE(platform::WriteFileAtomic("room.k3d", "and again"));
    EXPECT_TRUE(Temporaries("room.k3d").empty());
    std::string got;
    ASSERT_TRUE(platform::ReadFile("room.k3d", got));
    EXPECT_EQ(got, "and again");
    EXPECT_EQ(Temporaries("other.k3d").size(), 1u);
    EXPECT_TRUE(platform::FileExists(".room.k3d.bak"));
}

TEST(AtomicFile, ASaveBesideManyLiveSavesOfTheSameFileStillReplacesIt) {
    ASSERT_TRUE(platform::WriteFileAtomic("busy.k3d", "previous"));
    StoppedSaves running;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(running.Start("busy.k3d")) << "save " << i;
    const size_t started = running.size();
    const std::vector<std::string> live = Temporaries("busy.k3d");
    ASSERT_EQ(live.size(), started);
    ASSERT_TRUE(platform::WriteFileAtomic("busy.k3d", "saved among them"));
    EXPECT_EQ(Temporaries("busy.k3d"), live) << "no live save loses its temporary";
    std::string got;
    ASSERT_TRUE(platform::ReadFile("busy.k3d", got));
    EXPECT_EQ(got, "saved among them");
    running.KillAll();
    // Of those killed, the next save removes the temporaries it knows to look for by name; the
    // few that found every such name held by a live save keep names of their own.
    ASSERT_TRUE(platform::WriteFileAtomic("busy.k3d", "and once more"));
    EXPECT_EQ(Temporaries("busy.k3d").size(), started - 16);
    ASSERT_TRUE(platform::ReadFile("busy.k3d", got));
    EXPECT_EQ(got, "and once more");
}

TEST(AtomicFile, SavesRacingOverTheSameFileAllSucceedAndLeaveNoTemporary) {
    ASSERT_TRUE(platform::WriteFileAtomic("race.k3d", "previous"));
    std::vector<pid_t> writers;
    for (int i = 0; i < 24; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            bool all = true;
            for (int round = 0; round < 40; ++round)
                all = platform::WriteFileAtomic("race.k3d", "writer " + std::to_string(i)) && all;
            _exit(all ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_TRUE(Temporaries("race.k3d").empty());
    std::string got;
    ASSERT_TRUE(platform::ReadFile("race.k3d", got));
    EXPECT_EQ(got.rfind("writer ", 0), 0u) << got;
}

TEST(AtomicFile, ReadOnlyTargetIsRefusedAndKeptByteForByte) {
    ASSERT_TRUE(platform::WriteFileAtomic("ro.txt", "keep me"));
    ASSERT_EQ(chmod("ro.txt", 0444), 0);
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic("ro.txt", "replaced", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    {
        platform::AtomicFile f("ro.txt");
        EXPECT_FALSE(f.ok());
        EXPECT_FALSE(f.Write("x"));
        EXPECT_FALSE(f.Commit());
    }
    // Made read-only while a save was being written.
    ASSERT_TRUE(platform::WriteFileAtomic("late.txt", "keep me too"));
    {
        platform::AtomicFile f("late.txt");
        ASSERT_TRUE(f.ok());
        ASSERT_TRUE(f.Write("replaced"));
        ASSERT_EQ(chmod("late.txt", 0400), 0);
        EXPECT_FALSE(f.Commit());
    }
    for (auto [name, text] : {std::pair{"ro.txt", "keep me"}, {"late.txt", "keep me too"}}) {
        std::string got;
        ASSERT_TRUE(platform::ReadFile(name, got));
        EXPECT_EQ(got, text);
        EXPECT_TRUE(Temporaries(name).empty());
    }
    struct stat st {};
    ASSERT_EQ(stat("ro.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// Every file in `dir` other than `keep`.
std::vector<std::string> OtherFiles(const std::string& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> found;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end())
            found.push_back(name);
    }
    return found;
}

// Names up to the system's limit of 255 bytes are written, in one-byte and in three-byte
// characters, and a save killed mid-way leaves a temporary within that limit which the next
// save of the same name removes, and a save of a name alike but for its last character does not.
TEST(AtomicFile, NamesUpToTheLimitAreWrittenAndTheirTemporariesStillSwept) {
    const std::string kana = "\xe3\x81\x82"; // one character of three bytes
    std::vector<std::string> names;
    for (size_t length : {244, 245, 250, 255})
        names.push_back(std::string(length - 4, 'n') + ".k3d");
    std::string japanese;
    while (japanese.size() + kana.size() <= 251)
        japanese += kana;
    names.push_back(japanese + ".k3d");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name.size());
        const std::string dir = "long" + std::to_string(i);
        ASSERT_TRUE(std::filesystem::create_directory(dir));
        std::string twin = name; // alike but for its last character
        twin[name.size() - 5] = char(twin[name.size() - 5] ^ 0x06);
        const std::string at = dir + "/" + name, twinAt = dir + "/" + twin;
        ASSERT_TRUE(platform::WriteFileAtomic(at, "first"));
        ASSERT_TRUE(platform::WriteFileAtomic(twinAt, "twin"));
        StoppedSaves saves;
        ASSERT_TRUE(saves.Start(at));
        ASSERT_TRUE(saves.Start(twinAt));
        saves.KillAll();
        const std::vector<std::string> left = OtherFiles(dir, {name, twin});
        ASSERT_EQ(left.size(), 2u);
        for (const std::string& t : left) {
            EXPECT_LE(t.size(), 255u);
            EXPECT_EQ(t[0], '.');
        }
        ASSERT_TRUE(platform::WriteFileAtomic(at, "second"));
        std::string got;
        ASSERT_TRUE(platform::ReadFile(at, got));
        EXPECT_EQ(got, "second");
        EXPECT_EQ(OtherFiles(dir, {name, twin}).size(), 1u) << "the twin's temporary stays";
        ASSERT_TRUE(platform::WriteFileAtomic(twinAt, "twin again"));
        EXPECT_TRUE(OtherFiles(dir, {name, twin}).empty());
    }
}

} // namespace
