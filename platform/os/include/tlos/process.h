// Starting other programs: detached, or waited for with the exit code; opening a file or address
// in the user's own program; and the Windows command-line rules that the suite's command lines
// follow.
//
// Nothing here goes through a shell: a program is started from its path (or looked up on PATH
// when the name has no "/") with an argument vector, so no text of a caller is ever interpreted.
// Started programs inherit the environment, get a clean signal mask and their own session, and
// receive none of this process's file descriptors but the standard three.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- command lines (the splitting rules of CommandLineToArgvW) --------------------------------

// Quotes one argument so that SplitCommandLine gives it back unchanged: enclosed in double
// quotes when empty or holding a blank, tab, line break or quote; a quote becomes \", and
// backslashes before a quote or the closing quote are doubled.
std::string QuoteArgument(std::string_view arg);
// The same escaping, always enclosed in double quotes.
std::string EnclosedArgument(std::string_view arg);
// The first element is the program (quoted when it holds a blank; it cannot hold a quote), the
// rest are quoted with QuoteArgument; one blank between them.
std::string BuildCommandLine(const std::vector<std::string>& args);
// Splits a command line. The program (first word) ends at the next quote when it begins with
// one, else at the first blank or tab, and takes no escapes. Later words: blanks and tabs part
// them outside quotes; 2n backslashes and a quote give n backslashes and open or close quoting;
// 2n+1 backslashes and a quote give n backslashes and a quote; inside quotes "" gives one quote;
// other backslashes are kept.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// ---- starting programs ------------------------------------------------------------------------

// argv[0] is the name the program sees; an empty argv gives it `program`. workDir "" keeps
// this process's current folder. On failure *error receives the errno (ENOENT: no such program).
bool StartDetached(const std::string& program, const std::vector<std::string>& argv,
                   const std::string& workDir = {}, int* error = nullptr);

struct RunResult {
    bool started = false;
    int error = 0;     // errno when not started
    int exitCode = -1; // when the program ended normally
    int signal = 0;    // when a signal ended it
};

// As StartDetached, and `onEnd` hears how the program ended, called on a thread of its own (a
// user interface passes it on to its own thread). The program still outlives this process;
// *pid receives its process id, for a caller that ends it itself (only until `onEnd` is called:
// after that the id may name another process).
bool StartWatched(const std::string& program, const std::vector<std::string>& argv,
                  std::function<void(const RunResult&)> onEnd, const std::string& workDir = {},
                  int* error = nullptr, int* pid = nullptr);

// Starts the program and waits without a time limit. With `idle`, the wait calls it every
// idleIntervalMs on the calling thread, so a user interface can keep painting and answer its
// events while the other program runs.
RunResult RunAndWait(const std::string& program, const std::vector<std::string>& argv,
                     const std::string& workDir = {}, const std::function<void()>& idle = {},
                     int idleIntervalMs = 50);

// Starts the program of a Windows command line (first word) with its words as arguments,
// detached. Answers as WinExec: above 31 when started, 2 program not found, 3 folder not found,
// 11 not an executable, 5 not allowed, 0 out of resources.
uint32_t WinExec(std::string_view commandLine, int show);

// The class root's "open" for a file, as the shell finds it: the file type that the key of the
// file's extension names, then that type's shell\open\command. Gives the command line's words
// with "%1" and "%L" replaced by the file (the file added as the last word when neither is
// there); empty when the class root has no command for the extension.
std::vector<std::string> ClassRootOpenCommand(const std::string& file);

// Opens a file, folder or address detached: a local file with the class root's command for its
// extension, anything else in the user's program (xdg-open). The target is one argument and
// never reaches a shell. Answers as ShellExecute: above 32 when the opener started, 2 when a
// local target (no "scheme:") does not exist, 31 when no opener can be started.
int32_t ShellExecuteOpen(const std::string& target);
// The same, and `onOpenerEnd` hears how the opener ended (on a thread of its own), so a caller
// can tell the user when the desktop had no program for the target.
int32_t ShellExecuteOpen(const std::string& target,
                         std::function<void(const RunResult&)> onOpenerEnd);

} // namespace platform
