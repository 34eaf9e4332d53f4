/*
 * Converts between argument lists and Windows-style command lines, and starts programs through
 * posix_spawn without a shell. Launches go through Spawn; a detached child's pid is then handed to
 * Reap, whose thread waits for it, while RunAndWait waits on the calling thread. Opening a target
 * looks for a registered command in the registry first and otherwise falls to xdg-open. Quoting
 * and splitting share one set of backslash and quote rules, so a change to one side needs the same
 * change on the other. Failures travel as errno values until WinExec and ShellExecuteOpen turn
 * them into Windows-style codes.
 */
#include "tlos/process.h"

#include "tlos/paths.h"
#include "tlos/registry.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

// ---- command lines ----------------------------------------------------------------------------

std::string QuoteArgument(std::string_view arg) {
    // An empty argument has to be quoted too, or it would vanish between two blanks when the line
    // is split again.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos)
        return std::string(arg);
    return EnclosedArgument(arg);
}

// Backslashes are held back until the next character shows what they mean: before a quote they are
// doubled plus one, before anything else they go out as they are. So a\"b becomes "a\\\"b", and a
// trailing backslash is doubled so that it doesn't escape the closing quote.
std::string EnclosedArgument(std::string_view arg) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            backslashes = backslashes * 2 + 1; // escape them and the quote
        out.append(backslashes, '\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, '\\'); // before the closing quote
    out.push_back('"');
    return out;
}

std::string BuildCommandLine(const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            out.push_back(' ');
        // The program name is wrapped but not escaped, because SplitCommandLine reads the first
        // word up to the next quote and gives backslashes no meaning there.
        if (i == 0)
            out += args[0].empty() || args[0].find_first_of(" \t") != std::string::npos
                       ? "\"" + args[0] + "\""
                       : args[0];
        else
            out += QuoteArgument(args[i]);
    }
    return out;
}

// An empty line gives no words. Any other line gives at least the program word, which is itself
// empty when the line starts with a blank, so callers test words[0] as well as the list.
std::vector<std::string> SplitCommandLine(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0, n = s.size();
    auto blank = [&](std::size_t k) { return s[k] == ' ' || s[k] == '\t'; };
    if (n == 0)
        return out;

    std::string program;
    if (s[0] == '"') {
        for (i = 1; i < n && s[i] != '"'; ++i)
            program.push_back(s[i]);
        if (i < n)
            ++i; // the closing quote
    } else {
        for (; i < n && !blank(i); ++i)
            program.push_back(s[i]);
    }
    out.push_back(std::move(program));

    while (true) {
        while (i < n && blank(i))
            ++i;
        if (i >= n)
            break;
        std::string arg;
        bool quoted = false;
        // Quotes may open and close in the middle of a word, so a" "b is the one argument "a b". A
        // quote left open runs to the end of the line.
        while (i < n && (quoted || !blank(i))) {
            if (s[i] == '\\') {
                std::size_t k = 0;
                while (i + k < n && s[i + k] == '\\')
                    ++k;
                // Backslashes count as escapes only when a quote follows the run. Three and a
                // quote give one backslash and a literal quote; two and a quote give one backslash
                // and a delimiter; the one in C:\dir stays as it is.
                if (i + k < n && s[i + k] == '"') {
                    arg.append(k / 2, '\\');
                    if (k % 2) {
                        arg.push_back('"');
                        i += k + 1;
                    } else {
                        i += k; // the quote is a delimiter, handled next
                    }
                } else {
                    arg.append(k, '\\');
                    i += k;
                }
            } else if (s[i] == '"') {
                // Inside quotes a doubled quote stands for one literal quote and the quoted part
                // goes on: "a""b" reads as a"b.
                if (quoted && i + 1 < n && s[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(s[i++]);
            }
        }
        out.push_back(std::move(arg));
    }
    return out;
}

// ---- starting programs ------------------------------------------------------------------------

namespace {

// Spawns without a shell; answers 0 or the errno.
int Spawn(const std::string& program, const std::vector<std::string>& argv,
          const std::string& workDir, bool detached, pid_t& pid) {
    // raw points into these copies, so args must not change once the pointers are gathered. An
    // empty argv still yields argv[0], the program itself.
    std::vector<std::string> args = argv;
    if (args.empty())
        args.push_back(program);
    std::vector<char*> raw;
    for (std::string& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&fa);
    posix_spawnattr_init(&attr);
    // The directory changes in the child before the exec, so a relative program path with a slash
    // is looked up from workDir.
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());
    // The child keeps just standard input, output and error; other descriptors of this process are
    // not passed on.
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    sigset_t none, defaults;
    // Blocked and ignored signals are inherited across an exec. Without the empty mask and the
    // default actions, a child could start deaf to SIGTERM because this process had blocked or
    // ignored it.
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A detached program gets a session of its own, so that it outlives ours untouched.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                        (detached ? POSIX_SPAWN_SETSID : 0));

    // A bare name is searched for in PATH; a name with a slash is taken as a path.
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), &fa, &attr, raw.data(), environ)
                 : posix_spawn(&pid, program.c_str(), &fa, &attr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    return rc;
}

// A detached child is reaped by a thread of its own, so it never lingers as a zombie; the
// thread tells `onEnd` how it ended.
void Reap(pid_t pid, std::function<void(const RunResult&)> onEnd = {}) {
    // onEnd runs on this thread, not on the caller's, and nothing joins it, so whatever the
    // callback uses must still exist when the child ends.
    std::thread([pid, onEnd = std::move(onEnd)] {
        int status = 0;
        pid_t got = 0;
        while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (!onEnd)
            return;
        RunResult r;
        r.started = true;
        // started stays true when the wait itself fails; error then carries the errno, and neither
        // exit code nor signal is filled in.
        if (got < 0)
            r.error = errno;
        else if (WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            r.signal = WTERMSIG(status);
        onEnd(r);
    }).detach();
}

} // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& argv,
                   const std::string& workDir, int* error) {
    pid_t pid = 0;
    int rc = program.empty() ? ENOENT : Spawn(program, argv, workDir, true, pid);
    // Written on success as well, as 0.
    if (error)
        *error = rc;
    if (rc != 0)
        return false;
    Reap(pid);
    return true;
}

// When this answers false, onEnd is never called and *pidOut is left untouched. On success the
// child may already have ended and been reaped by the time the caller looks at the pid.
bool StartWatched(const std::string& program, const std::vector<std::string>& argv,
                  std::function<void(const RunResult&)> onEnd, const std::string& workDir,
                  int* error, int* pidOut) {
    pid_t pid = 0;
    int rc = program.empty() ? ENOENT : Spawn(program, argv, workDir, true, pid);
    if (error)
        *error = rc;
    if (rc != 0)
        return false;
    if (pidOut)
        *pidOut = pid;
    Reap(pid, std::move(onEnd));
    return true;
}

RunResult RunAndWait(const std::string& program, const std::vector<std::string>& argv,
                     const std::string& workDir, const std::function<void()>& idle,
                     int idleIntervalMs) {
    RunResult r;
    pid_t pid = 0;
    r.error = program.empty() ? ENOENT : Spawn(program, argv, workDir, false, pid);
    if (r.error != 0)
        return r;
    r.started = true;
    int status = 0;
    while (true) {
        // With an idle callback the wait polls, and 0 means the child still runs. Without one it
        // blocks and doesn't answer 0, so the empty idle is never called.
        pid_t got = waitpid(pid, &status, idle ? WNOHANG : 0);
        if (got == pid)
            break;
        if (got < 0 && errno != EINTR) {
            r.error = errno;
            return r;
        }
        if (got == 0) {
            idle();
            // At least 1 ms, so that a zero or negative interval doesn't turn the loop into a busy
            // spin. The child's end may be noticed one interval late.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, idleIntervalMs)));
        }
    }
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    return r;
}

// Results above 31 mean success to callers of the Windows function, hence 33. Of the errors, those
// without a case of their own come back as 0.
uint32_t WinExec(std::string_view commandLine, int /*show*/) {
    std::vector<std::string> argv = SplitCommandLine(commandLine);
    if (argv.empty() || argv[0].empty())
        return 2;
    int error = 0;
    if (StartDetached(argv[0], argv, {}, &error))
        return 33;
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case ENOEXEC:
        return 11;
    case EACCES:
    case EPERM:
        return 5;
    default:
        return 0;
    }
}

namespace {
// "https:", "mailto:", "file:" (a letter, then letters, digits, "+", "-", "."), but not "C:".
bool HasScheme(std::string_view t) {
    std::size_t colon = t.find(':');
    // A colon at index 1 is taken for a drive letter, so "C:\a" has no scheme while "file:" with
    // its colon at 4 has one.
    if (colon == std::string_view::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(t[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}
} // namespace

// Takes two registry steps: the extension names a type, and the type's shell\open\command holds
// the command line. An empty result means there is no usable command and the caller must open the
// file another way.
std::vector<std::string> ClassRootOpenCommand(const std::string& file) {
    const std::size_t slash = file.find_last_of("/\\");
    const std::size_t dot = file.rfind('.');
    // A dot in a folder name doesn't count: "dir.d/readme" has no extension, nor has "name." with
    // nothing after the dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot + 1 >= file.size())
        return {};
    auto trimmed = [](std::string s) {
        const std::size_t a = s.find_first_not_of(" \t");
        const std::size_t b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    const std::string type = trimmed(RegGetString(HKEY_CLASSES_ROOT, file.substr(dot), ""));
    if (type.empty())
        return {};
    const std::string line =
        trimmed(RegGetString(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", ""));
    std::vector<std::string> words = SplitCommandLine(line);
    if (words.empty() || words[0].empty())
        return {};
    bool placed = false;
    // The marks are replaced after splitting, so a file name with blanks stays one argument. Word
    // 0, the program, is left alone; a command without a mark gets the file as its last word.
    for (std::size_t w = 1; w < words.size(); ++w)
        for (const char* mark : {"%1", "%L", "%l"})
            for (std::size_t at; (at = words[w].find(mark)) != std::string::npos;) {
                words[w].replace(at, 2, file);
                placed = true;
            }
    if (!placed)
        words.push_back(file);
    return words;
}

int32_t ShellExecuteOpen(const std::string& target) {
    return ShellExecuteOpen(target, {});
}

int32_t ShellExecuteOpen(const std::string& target,
                         std::function<void(const RunResult&)> onOpenerEnd) {
    std::string arg = target;
    if (!HasScheme(target)) {
        struct stat st {};
        if (target.empty() || ::stat(target.c_str(), &st) != 0)
            return 2;
        const std::vector<std::string> command = ClassRootOpenCommand(target);
        // A registered command that fails to start answers 31; xdg-open is not tried after it.
        if (!command.empty())
            return StartWatched(command[0], command, std::move(onOpenerEnd)) ? 42 : 31;
        if (arg[0] == '-')
            arg = "./" + arg; // never read as an option of the opener
    }
    return StartWatched("xdg-open", {"xdg-open", arg}, std::move(onOpenerEnd)) ? 42 : 31;
}

} // namespace platform
