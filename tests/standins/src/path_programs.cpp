/*
 * Puts shell scripts with chosen names in a private folder at the front of PATH, so that a program
 * started by name runs a script that writes set files, prints set text and ends with a set code.
 * Add writes the script and its data; each run appends its arguments to a record, which Calls
 * parses. PATH belongs to the whole process and is put back by the destructor. An empty dir_ means
 * that no folder could be made, and then Add and Calls give false and nothing.
 */
#include "standins/path_programs.h"

#include "tlos/atomic_file.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace standins {

namespace {

// A quote inside single quotes is written by closing, escaping and reopening: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace

PathPrograms::PathPrograms() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/standin-bin-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        return;
    dir_ = pattern;
    const char* path = std::getenv("PATH");
    hadPath_ = path != nullptr;
    oldPath_ = path ? path : "";
    // No colon is added after dir_ when the old value is empty, since an empty PATH entry means
    // the current folder.
    const std::string newPath = oldPath_.empty() ? dir_ : dir_ + ":" + oldPath_;
    ::setenv("PATH", newPath.c_str(), 1);
}

// Writes back the PATH seen at construction, so objects with overlapping lives must end in reverse
// order.
PathPrograms::~PathPrograms() {
    if (dir_.empty())
        return;
    if (hadPath_)
        ::setenv("PATH", oldPath_.c_str(), 1);
    else
        ::unsetenv("PATH");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool PathPrograms::Add(const std::string& name, const StandinProgram& program) {
    // A slash would place the files outside dir_.
    if (dir_.empty() || name.empty() || name.find('/') != std::string::npos)
        return false;
    const std::string base = dir_ + "/." + name;
    // Each run appends its argument count and its arguments, each ended by a NUL byte.
    std::string script = "#!/bin/sh\n";
    script += "rec=" + ShellQuote(base + ".calls") + "\n";
    script += "printf '%s\\000' \"$#\" >> \"$rec\"\n";
    script += "for a in \"$@\"; do printf '%s\\000' \"$a\" >> \"$rec\"; done\n";
    for (std::size_t i = 0; i < program.outputs.size(); ++i) {
        const auto& out = program.outputs[i];
        const std::string data = base + ".out" + std::to_string(i);
        if (!platform::WriteFileAtomic(data, out.content))
            return false;
        // The braces matter from the tenth argument on: the shell reads $10 as $1 followed by 0.
        const std::string target =
            out.argIndex > 0 ? "\"${" + std::to_string(out.argIndex) + "}\"" : ShellQuote(out.path);
        script += "cat " + ShellQuote(data) + " > " + target + " || exit 97\n";
    }
    if (!program.stdoutText.empty()) {
        if (!platform::WriteFileAtomic(base + ".stdout", program.stdoutText))
            return false;
        script += "cat " + ShellQuote(base + ".stdout") + "\n";
    }
    script += "exit " + std::to_string(program.exitCode) + "\n";
    const std::string file = dir_ + "/" + name;
    // The script is written after its data files, so it does not appear on PATH before what it
    // reads.
    return platform::WriteFileAtomic(file, script) && ::chmod(file.c_str(), 0755) == 0;
}

std::vector<std::vector<std::string>> PathPrograms::Calls(const std::string& name) const {
    std::vector<std::vector<std::string>> calls;
    std::string data;
    if (dir_.empty() || !platform::ReadFile(dir_ + "/." + name + ".calls", data))
        return calls;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\0') {
            fields.push_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    // A record is a count followed by that many arguments: the fields 2, a, b, 0 give one call
    // with a and b and one call with none.
    for (std::size_t i = 0; i < fields.size();) {
        const std::size_t count = std::strtoul(fields[i].c_str(), nullptr, 10);
        ++i;
        if (count > fields.size() - i)
            break; // a run still writing its record
        calls.emplace_back(fields.begin() + static_cast<long>(i),
                           fields.begin() + static_cast<long>(i + count));
        i += count;
    }
    return calls;
}

} // namespace standins
