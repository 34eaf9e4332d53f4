/*
 * Checks locks, mutexes and events that processes share by name, with a second real process as the
 * holder. Holder forks, lets the child make its objects and returns once the child has sent one
 * byte, so the parent can look up the same names at once. Kill ends the child with its handles
 * still open, and the checks after it show that the names go with their holder. The last test
 * looks at the files that stand behind the names.
 */
#include "tlos/named_objects.h"
#include "tlos/paths.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Runs `body` in a child that reports readiness through a pipe and then waits to be killed.
template <typename Body> pid_t Holder(Body body) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        char ok = body() ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        // Keeps the child, and with it the objects the body made, alive until the signal comes.
        // _exit then avoids running the test program's own cleanup in the copy.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies before writing makes the
    // read return 0 instead of blocking.
    close(ready[1]);
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1 || !ok) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    close(ready[0]);
    return pid;
}

void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    // Reaping the child means it is fully gone when this returns, so callers can test the freed
    // names without polling.
    waitpid(pid, nullptr, 0);
}

TEST(NamedObjects, SingleInstanceLockIsFreedWhenItsHolderIsKilled) {
    const char* name = "3DTessalux";
    pid_t holder = Holder([&] {
        // Static, so the lock outlives the lambda and stays held while the child pauses; a plain
        // local would be destroyed on return.
        static SingleInstanceLock lock;
        return lock.Acquire(name);
    });
    ASSERT_GT(holder, 0);

    SingleInstanceLock second;
    EXPECT_FALSE(second.Acquire(name));
    uint32_t error = 0;
    HANDLE h = CreateMutex(name, &error);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    // Closed before the holder is killed, so this handle cannot be what keeps the name alive in
    // the check below.
    CloseHandle(h);

    Kill(holder);
    EXPECT_FALSE(NamedObjectExists(name));
    EXPECT_TRUE(second.Acquire(name));
    SingleInstanceLock third; // a second lock in the same process is refused too
    EXPECT_FALSE(third.Acquire(name));
    second.Release();
    EXPECT_FALSE(NamedObjectExists(name));
}

TEST(NamedObjects, EventsSeenAcrossProcesses) {
    uint32_t error = 0;
    EXPECT_EQ(OpenEvent("3DTessalux3DInit", &error), 0u);
    EXPECT_EQ(error, ERROR_OBJECT_NOT_FOUND);

    int toChild[2];
    // The pipe is made before the fork so that the child inherits its read end.
    ASSERT_EQ(pipe(toChild), 0);
    pid_t holder = Holder([&] {
        HANDLE init = CreateEvent("3DTessalux3DInit", true, false, nullptr);
        HANDLE running = CreateEvent("3DTessalux3DRunning", true, false, nullptr);
        if (!init || !running || !SetEvent(init) || !SetEvent(running))
            return false;
        // The child's main thread goes on to pause(), so the request needs a thread of its own. It
        // captures by value because the body's locals are gone by the time the byte arrives.
        std::thread([=] { // resets "running" on request
            char c;
            if (read(toChild[0], &c, 1) == 1)
                ResetEvent(running);
        })
            .detach();
        return true;
    });
    ASSERT_GT(holder, 0);

    HANDLE init = OpenEvent("3DTessalux3DInit", &error);
    ASSERT_NE(init, 0u);
    EXPECT_EQ(WaitForSingleObject(init, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(init, 0), WAIT_OBJECT_0); // manual reset: stays set

    HANDLE running = CreateEvent("3DTessalux3DRunning", true, false, &error);
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(running, 0), WAIT_OBJECT_0); // the holder's state is kept
    ASSERT_EQ(write(toChild[1], "r", 1), 1);
    // The reset happens in the other process in its own time; 200 tries of 5 ms allow it about one
    // second.
    for (int i = 0; i < 200 && WaitForSingleObject(running, 0) == WAIT_OBJECT_0; ++i)
        usleep(5000);
    EXPECT_EQ(WaitForSingleObject(running, 0), WAIT_TIMEOUT);

    // One name space for both kinds: a mutex cannot take a live event's name.
    EXPECT_EQ(CreateMutex("3DTessalux3DInit", &error), 0u);
    EXPECT_EQ(error, ERROR_OBJECT_TYPE_MISMATCH);

    CloseHandle(init);
    CloseHandle(running);
    Kill(holder);
    EXPECT_FALSE(NamedObjectExists("3DTessalux3DInit"));
    // A new event under the old name starts from its own initial state.
    HANDLE again = CreateEvent("3DTessalux3DInit", true, false, &error);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_TIMEOUT);
    CloseHandle(again);
}

TEST(NamedObjects, AutoResetEventLetsOneWaitThrough) {
    HANDLE e = CreateEvent("auto", false, true, nullptr);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    // The first wait used up the initial signal, so this one runs out its 10 ms.
    EXPECT_EQ(WaitForSingleObject(e, 10), WAIT_TIMEOUT);
    HANDLE m = CreateMutex("m", nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(m));
    EXPECT_TRUE(CloseHandle(e));
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    CloseHandle(m);
}

TEST(NamedObjects, NamesCannotLeaveTheirFolder) {
    const std::string folder = DirPart(NamedObjectPath("x"));
    for (const char* name : {"..", "../../escape", "a/b", "a\\b", "Global\\x", ".hidden", "a b"}) {
        SCOPED_TRACE(name);
        std::string path = NamedObjectPath(name);
        EXPECT_EQ(DirPart(path), folder);
        EXPECT_EQ(FileNamePart(path).find('/'), std::string::npos);
        EXPECT_NE(FileNamePart(path)[0], '.');
        HANDLE h = CreateMutex(name, nullptr);
        EXPECT_NE(h, 0u);
        EXPECT_TRUE(NamedObjectExists(name));
        CloseHandle(h);
    }
    // Characters unfit for a file name must be replaced in a way that keeps different names apart.
    EXPECT_NE(NamedObjectPath("a/b"), NamedObjectPath("a\\b"));
    EXPECT_EQ(NamedObjectPath("Local\\x"), NamedObjectPath("x"));
    EXPECT_NE(NamedObjectPath("Case"), NamedObjectPath("case"));
    // A 400-character name has to be shortened to fit the usual 255-byte limit on a file name.
    EXPECT_LT(FileNamePart(NamedObjectPath(std::string(400, 'n'))).size(), 255u);
    uint32_t error = 0;
    EXPECT_EQ(CreateMutex("", &error), 0u);
    EXPECT_EQ(error, ERROR_INVALID_NAME);
    EXPECT_FALSE(std::filesystem::exists(DirPart(folder) + "/escape.obj"));
}

} // namespace
