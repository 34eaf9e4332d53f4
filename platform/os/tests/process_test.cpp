#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/process.h"
#include "tlos/registry.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

std::string Cwd() {
    return std::filesystem::current_path().string();
}

// A small script in the test folder.
std::string Script(const std::string& name, const std::string& body) {
    // The path is absolute because some scripts are started with another working folder. The mode
    // set below makes the file executable, without which it could not be started directly.
    std::string path = Cwd() + "/" + name;
    EXPECT_TRUE(WriteFileAtomic(path, "#!/bin/sh\n" + body));
    chmod(path.c_str(), 0755);
    return path;
}

std::string Slurp(const std::string& path) {
    std::string s;
    ReadFile(path, s);
    return s;
}

// Polls for up to about 5 seconds (500 times 10 ms). It sees only that the file exists: a shell
// creates the target of ">" before the command writes to it, so a caller that needs the content
// has to wait for that separately.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (FileExists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CommandLine, SplitFollowsTheWindowsRules) {
    // Backslashes are special only in front of a quote: there each pair gives one backslash and an
    // odd one left over makes the quote literal. So a\\\"b, with three backslashes, becomes a\"b,
    // while C:\dir\prog.exe keeps its own. Inside quotes, a doubled quote stands for one quote.
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" \"a b\"  c", {"C:\\Program Files\\x.exe", "a b", "c"}},
        {"prog a\\b \"c\\\\\" d", {"prog", "a\\b", "c\\", "d"}},
        {"prog \\\"x\\\" \"\"", {"prog", "\"x\"", ""}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog \"a\"\"b\" c", {"prog", "a\"b", "c"}},
        {"prog a\"b c\"d\te", {"prog", "ab cd", "e"}},
        {"C:\\dir\\prog.exe\t/dev", {"C:\\dir\\prog.exe", "/dev"}},
        {"\"unterminated prog", {"unterminated prog"}},
        {"prog \"open", {"prog", "open"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.args);
    }
}

TEST(CommandLine, QuotingRoundTrips) {
    const std::vector<std::string> args = {
        "/tmp/dir with blanks/plug-in",
        "",
        "plain",
        "two words",
        "C:\\Temp\\~qwtempTessalux\\~QWPLG.QWS",
        "trailing\\",
        "trailing with blank\\",
        "quote\"inside",
        "\\\"already escaped\\\"",
        "tab\there",
        "表 ソ",
        "$(touch pwned); `x` & | > <",
    };
    std::string line = BuildCommandLine(args);
    EXPECT_EQ(SplitCommandLine(line), args) << line;
    EXPECT_EQ(QuoteArgument("plain"), "plain");
    // The trailing backslash is doubled so that it does not escape the closing quote when the line
    // is split again.
    EXPECT_EQ(QuoteArgument("a b\\"), "\"a b\\\\\"");
    EXPECT_EQ(QuoteArgument("a\"b"), "\"a\\\"b\"");
}

TEST(Process, RunAndWaitReportsExitCodesAndPassesArgumentsUntouched) {
    // The script writes its working folder to the path in $1, drops that argument and adds each
    // remaining one as a line to out.txt. That name is relative, so the file lands in the folder
    // the program was started in.
    std::string echo = Script("args.sh", "pwd > \"$1\"\nshift\nfor a in \"$@\"; do printf '%s\\n' "
                                         "\"$a\" >> out.txt; done\nexit 7\n");
    std::filesystem::create_directory("work");
    // The first element is the program's own name, so the script's $1 is the pwd.txt path.
    std::vector<std::string> argv = {"args.sh", Cwd() + "/pwd.txt", "a b", "$(touch pwned)", ";",
                                     "\"q\""};
    RunResult r = RunAndWait(echo, argv, Cwd() + "/work");
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_EQ(Slurp("work/out.txt"), "a b\n$(touch pwned)\n;\n\"q\"\n");
    EXPECT_EQ(Slurp("pwd.txt"), Cwd() + "/work\n");
    // The file would exist if a shell had expanded the $(touch pwned) argument.
    EXPECT_FALSE(FileExists("work/pwned"));

    struct Case {
        const char* body;
        int exitCode;
        int signal;
    } cases[] = {{"exit 0\n", 0, 0}, {"exit 255\n", 255, 0}, {"kill -9 $$\n", -1, SIGKILL}};
    // A script that ends itself by a signal has no exit code: it reports -1 together with the
    // signal, while a normal end reports signal 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RunResult x = RunAndWait(Script("code.sh", c.body), {});
        EXPECT_TRUE(x.started);
        EXPECT_EQ(x.exitCode, c.exitCode);
        EXPECT_EQ(x.signal, c.signal);
    }

    RunResult missing = RunAndWait(Cwd() + "/no-such-program", {});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
}

TEST(Process, WaitingKeepsCallingTheIdleHook) {
    int calls = 0;
    RunResult r = RunAndWait(
        Script("slow.sh", "sleep 0.3\nexit 4\n"), {}, {}, [&] { ++calls; }, 10);
    EXPECT_EQ(r.exitCode, 4);
    // The script sleeps for 0.3 seconds; asking for just three calls leaves room for a loaded
    // machine.
    EXPECT_GE(calls, 3);
}

TEST(Process, DetachedStartsAndWinExecCodes) {
    std::string s = Script("touch.sh", "echo \"$1\" > \"$2\"\n");
    ASSERT_TRUE(StartDetached(s, {"touch.sh", "hello", Cwd() + "/detached.txt"}));
    ASSERT_TRUE(WaitForFile(Cwd() + "/detached.txt"));

    // As on Windows, a result above 31 means the program was started, and smaller values are error
    // codes.
    EXPECT_GT(WinExec("\"" + s + "\" winexec \"" + Cwd() + "/w.txt\"", 1), 31u);
    ASSERT_TRUE(WaitForFile(Cwd() + "/w.txt"));
    EXPECT_EQ(WinExec("\"" + Cwd() + "/missing prog\" x", 1), 2u);
    // w.txt is a file, so a path that goes through it as a folder gives 3 (path not found) rather
    // than 2 (file not found).
    EXPECT_EQ(WinExec(Cwd() + "/w.txt/x", 1), 3u);
    std::string data = Cwd() + "/data.bin";
    WriteFileAtomic(data, std::string("\x7f\x01\x02\x03", 4));
    // With the executable bit set, the failure comes from the content, which is no program format,
    // and gives 11.
    chmod(data.c_str(), 0755);
    EXPECT_EQ(WinExec(data, 1), 11u);
    EXPECT_EQ(WinExec("", 1), 2u);
    int error = 0;
    EXPECT_FALSE(StartDetached(Cwd() + "/nothing", {}, {}, &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(Process, ShellOpenHandsTheTargetOverAsOneArgument) {
    std::filesystem::create_directory("bin");
    Script("bin/xdg-open", "printf '%s\\n' \"$@\" >> \"" + Cwd() + "/opened.txt\"\n");
    const std::string oldPath = std::getenv("PATH");
    std::string path = Cwd() + "/bin:" + oldPath;
    setenv("PATH", path.c_str(), 1);

    const std::string address = "https://127.0.0.1/?a=1&b=$(touch pwned);c";
    EXPECT_GT(ShellExecuteOpen(address), 32);
    ASSERT_TRUE(WaitForFile(Cwd() + "/opened.txt"));
    // The file can exist while still empty, so this waits up to about 2 seconds for the line
    // itself.
    for (int i = 0; i < 200 && Slurp("opened.txt").empty(); ++i)
        usleep(10000);
    EXPECT_EQ(Slurp("opened.txt"), address + "\n");
    EXPECT_FALSE(FileExists("pwned"));

    EXPECT_EQ(ShellExecuteOpen(Cwd() + "/no such file.txt"), 2);
    EXPECT_EQ(ShellExecuteOpen("C:\\x\\a.txt"), 2); // a drive letter is no scheme
    // With no xdg-open to be found, opening an address gives 31, below the success range.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(ShellExecuteOpen("mailto:someone@127.0.0.1"), 31);
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace

namespace {

// The opener is watched without being waited for: the caller hears how it ended, so a desktop
// with no program for an address can be reported.
TEST(Process, AWatchedOpenerTellsHowItEnded) {
    std::filesystem::create_directory("watched");
    // The delay lets the opening call return while the opener still runs, so its exit code can
    // arrive only through the callback.
    Script("watched/xdg-open", "sleep 0.2\n[ \"$1\" = https://127.0.0.1/ok ] && exit 0\nexit 3\n");
    const std::string oldPath = std::getenv("PATH");
    const std::string path = Cwd() + "/watched:" + oldPath;
    setenv("PATH", path.c_str(), 1);
    struct Case {
        const char* address;
        int exitCode;
    } cases[] = {{"https://127.0.0.1/ok", 0}, {"https://127.0.0.1/none", 3}};
    for (const Case& c : cases) {
        // A promise can be set once, so each address gets a new one. The wait below has a limit,
        // which turns a callback that is not called into a failure instead of a hang.
        std::promise<RunResult> ended;
        auto result = ended.get_future();
        // A value above 32 says just that the opener started; it is expected for the address that
        // ends with code 3 as well.
        EXPECT_GT(ShellExecuteOpen(c.address, [&](const RunResult& r) { ended.set_value(r); }), 32);
        ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const RunResult r = result.get();
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.address;
    }
    int error = 0;
    bool called = false;
    EXPECT_FALSE(StartWatched(Cwd() + "/nothing", {}, [&](const RunResult&) { called = true; },
                              {}, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(called) << "a program that never started never ends";
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(Process, ShellOpenFollowsTheClassRootsCommandForAFilesExtension) {
    const std::string viewer = Script("viewer", "printf '%s\\n' \"$@\" > \"" + Cwd() + "/viewed.txt\"\n");
    // The extension's unnamed value gives the type, whose shell\open\command key holds the command
    // line. The blanks around "planfile" must be trimmed or that key is not found.
    RegSetString(HKEY_CLASSES_ROOT, ".Plan", "", " planfile ");
    RegSetString(HKEY_CLASSES_ROOT, "planfile\\shell\\open\\command", "",
                 "\"" + viewer + "\" -r \"%1\"");
    const std::string file = Cwd() + "/room a.plan"; // the extension's key in any case
    ASSERT_TRUE(WriteFileAtomic(file, "x"));
    EXPECT_EQ(ClassRootOpenCommand(file), (std::vector<std::string>{viewer, "-r", file}));
    EXPECT_GT(ShellExecuteOpen(file), 32);
    ASSERT_TRUE(WaitForFile(Cwd() + "/viewed.txt"));
    // "-r" and its newline fill positions 0 to 2, so a newline from position 3 on means the second
    // line is complete.
    for (int i = 0; i < 200 && Slurp("viewed.txt").find('\n', 3) == std::string::npos; ++i)
        usleep(10000);
    EXPECT_EQ(Slurp("viewed.txt"), "-r\n" + file + "\n");

    // No "%1": the file goes last. No type, no command or no extension: nothing.
    RegSetString(HKEY_CLASSES_ROOT, "planfile\\shell\\open\\command", "", "/bin/view");
    EXPECT_EQ(ClassRootOpenCommand("/d/x.plan"), (std::vector<std::string>{"/bin/view", "/d/x.plan"}));
    // A command made of blanks counts as no command.
    RegSetString(HKEY_CLASSES_ROOT, "planfile\\shell\\open\\command", "", "  ");
    EXPECT_TRUE(ClassRootOpenCommand("/d/x.plan").empty());
    EXPECT_TRUE(ClassRootOpenCommand("/d/x.none").empty());
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_TRUE(ClassRootOpenCommand("/d.plan/readme").empty());
    EXPECT_TRUE(ClassRootOpenCommand("/d/x.").empty());
}

} // namespace
