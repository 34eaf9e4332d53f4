/*
 * Finds the command registered for a file extension in the classes root and starts it with an
 * address in place of its placeholder. OpenWithDefaultBrowser follows the registry from the
 * extension to a class id and its "open" or "read" command, and RunBrowserCommand turns that text
 * into a command line. With checkOnly both only report whether a start looks possible.
 */
#include "colexport/Browser.h"

#include <corelink/mdRegEx.h>
#include <tlos/paths.h>
#include <tlos/process.h>
#include <tlos/registry.h>

namespace colexport {
namespace {

// The finished line must stay below this size: 519 bytes pass, 520 are refused rather than cut.
constexpr std::size_t kCommandBuffer = 520;

// An empty value counts as missing, so a key without a command sends the caller to its next
// choice.
bool ClassesDefault(const std::string& key, std::string& out) {
    out.clear();
    return corelink::mdRegEx().GetRegKey(platform::HKEY_CLASSES_ROOT, key, out) == 0 &&
           !out.empty();
}

} // namespace

int RunBrowserCommand(const std::string* address, std::string command, bool checkOnly) {
    // The cut runs to the end of the line, so a placeholder after the switch goes too and the
    // address is then appended without quotes.
    if (const std::size_t cut = command.find("-nohome"); cut != std::string::npos)
        command.erase(cut);
    // The program part is the line before the placeholder; the address goes in its place.
    std::string tail;
    // The quoted form is tried first; a plain search would match inside it and leave an opening
    // quote behind.
    if (const std::size_t quoted = command.find("\"%1\""); quoted != std::string::npos) {
        command.erase(quoted);
        if (address)
            tail = '"' + *address + '"';
    } else {
        if (const std::size_t mark = command.find("%1"); mark != std::string::npos)
            command.erase(mark);
        if (address)
            tail = *address;
    }
    if (checkOnly) {
        std::string program = command;
        // Spaces go first, because a trailing one would hide the closing quote from the next test.
        while (!program.empty() && program.back() == ' ')
            program.pop_back();
        if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
            program = program.substr(1, program.size() - 2);
        return platform::FileExists(program) ? kBrowserStarted : kBrowserMissingProgram;
    }
    const std::string line = command + tail;
    // A quote inside the address would end its quoted argument early and turn the rest into
    // further arguments.
    if (line.size() >= kCommandBuffer || (address && address->find('"') != std::string::npos))
        return kBrowserMissingProgram;
    platform::WinExec(line, 1);
    return kBrowserStarted;
}

int OpenWithDefaultBrowser(const std::string& address, const std::string& extension,
                           bool checkOnly) {
    std::string id;
    if (!ClassesDefault(extension, id)) {
        // No registration in the classes root: the desktop's opener is this system's handler.
        if (checkOnly)
            return kBrowserNoRegistration;
        // ShellExecute's convention: results above 32 mean success.
        return platform::ShellExecuteOpen(address) > 32 ? kBrowserStarted : kBrowserNoRegistration;
    }
    std::string current;
    // CurVer redirects a version-independent id to the current one; without it the id stays as
    // found.
    if (ClassesDefault(id + "\\CurVer", current))
        id = current;
    std::string open, read;
    const bool hasOpen = ClassesDefault(id + "\\shell\\open\\command", open);
    const bool hasRead = ClassesDefault(id + "\\shell\\read\\command", read);
    if (!hasOpen && !hasRead)
        return kBrowserNoCommand;
    const int result = RunBrowserCommand(&address, hasOpen ? open : read, checkOnly);
    // "read" is the second choice when the program of "open" cannot be used.
    if (hasOpen && result == kBrowserMissingProgram) {
        if (!hasRead)
            return kBrowserNoCommand;
        return RunBrowserCommand(&address, read, checkOnly);
    }
    return result;
}

} // namespace colexport
