// The ZIP archive library's stand-in, writing archives through libarchive.
//
// Every selected file is read before the archive is opened, so a refusal or a read failure never
// touches an archive already there; the archive itself goes through a temporary file that is
// renamed into place only when it is whole.
#include "zip32j/zip32j.h"

#include <tlos/atomic_file.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>
#include <tlos/process.h>

#include <archive.h>
#include <archive_entry.h>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a command line into a ZIP archive in three stages, each handing its result to the next.
// ParseCommand fills a Command, Collect walks each pattern's folder and appends to a shared list
// of Entry values, and WriteArchive streams that list in order through libarchive into an
// AtomicFile. A helper that fails returns false with the reason in `why`; Zip picks the error
// code, and Finish copies the text to the caller's buffer.
struct Command {
    bool recurse = false;
    std::string archive;
    std::vector<std::string> patterns;
};

struct Entry {
    std::string name; // "300_iphonetemp/house.rmc"; folders end in "/"
    std::string path; // as opened, relative to the current folder
    bool folder = false;
    // Whole contents held in memory, so a run needs room for all selected files together; empty
    // for folders.
    std::string data;
    time_t mtime = 0;
};

// Runs on the archive name and the patterns during parsing, so Climbs, Zip and Collect need to
// look for "/" alone.
std::string Slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Patterns name only what lies below the current folder.
bool Climbs(std::string_view path) {
    if (!path.empty() && path[0] == '/')
        return true;
    if (path.size() >= 2 && path[1] == ':')
        return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

bool ParseCommand(std::string_view line, Command& command, std::string& why) {
    // The splitter takes the first word as a program name; give it one.
    std::vector<std::string> tokens = platform::SplitCommandLine("zip " + std::string(line));
    for (std::size_t t = 1; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        // Switches count only until the archive is named; a later "-r" is taken as a pattern. A
        // lone "-" is an operand.
        if (command.archive.empty() && token.size() > 1 && token[0] == '-') {
            if (token == "-r")
                command.recurse = true;
            else if (token != "-q") {
                why = "unsupported switch " + token;
                return false;
            }
        } else if (command.archive.empty()) {
            command.archive = Slashes(token);
        } else {
            command.patterns.push_back(Slashes(token));
        }
    }
    if (command.archive.empty() || command.patterns.empty()) {
        why = "the command line names no archive or no file";
        return false;
    }
    // Must follow Slashes: "..\300_iphonetemp\*.*" shows its ".." part only once the backslashes
    // are converted.
    for (const std::string& p : command.patterns) {
        if (Climbs(p)) {
            why = "the pattern " + p + " reaches outside the current folder";
            return false;
        }
    }
    return true;
}

// "*.*" needs its own case because fnmatch would demand a dot and miss a name like "README". With
// no flags set, "*" also matches a leading dot, and case matters.
bool Matches(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*")
        return true;
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return false;
    out = bytes.str();
    return true;
}

// The entries of one folder, sorted, and with -r those of its subfolders after each folder's
// own entry. Links are not followed, so nothing outside the folder is reached.
bool Collect(const std::string& folder, const std::string& prefix, const std::string& pattern,
             bool recurse, std::vector<Entry>& out, std::string& why) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return true; // a missing folder selects nothing
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) {
        if (std::strcmp(d->d_name, ".") && std::strcmp(d->d_name, ".."))
            names.emplace_back(d->d_name);
    }
    closedir(dir);
    // readdir promises no order, so sorting here fixes the order of entries in the archive and the
    // listing.
    platform::SortFolderNames(names);
    for (const std::string& name : names) {
        const std::string path = folder.empty() ? name : folder + "/" + name;
        struct stat st{};
        // lstat describes a link itself, which is neither a folder nor a regular file and so is
        // passed over. A name that has vanished since readdir is skipped too.
        if (lstat(path.c_str(), &st) != 0)
            continue;
        // The pattern is tested on files only; with -r every subfolder is selected, even under
        // "*.png".
        const bool selected = S_ISDIR(st.st_mode) ? recurse : S_ISREG(st.st_mode) && Matches(pattern, name);
        if (selected && name.find('\\') != std::string::npos) {
            // Legal here, but extractors that take "\\" for a separator would put the file
            // elsewhere, above the folder itself for "..\\..\\x".
            why = "the name " + path + " holds a backslash, which other programs read as a folder";
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            if (!recurse)
                continue;
            Entry e{prefix + name + "/", path, true, {}, st.st_mtime};
            out.push_back(e);
            // The prefix grows with the path, so "sub" in 300_iphonetemp yields
            // "300_iphonetemp/sub/" and then "300_iphonetemp/sub/deep.png".
            if (!Collect(path, prefix + name + "/", pattern, true, out, why))
                return false;
        } else if (S_ISREG(st.st_mode) && Matches(pattern, name)) {
            Entry e{prefix + name, path, false, {}, st.st_mtime};
            if (!ReadWhole(path, e.data)) {
                why = "cannot read " + path;
                return false;
            }
            out.push_back(std::move(e));
        }
    }
    return true;
}

// libarchive's write callback: `file` is the pointer given to archive_write_open, and -1 reports
// failure.
la_ssize_t WriteToFile(struct archive*, void* file, const void* buffer, size_t length) {
    return static_cast<platform::AtomicFile*>(file)->Write(buffer, length)
               ? static_cast<la_ssize_t>(length)
               : -1;
}

bool WriteArchive(const std::string& path, const std::vector<Entry>& entries, std::string& why) {
    platform::AtomicFile file(path);
    if (!file.ok()) {
        why = file.error();
        return false;
    }
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Names are UTF-8 and say so (the flag of general-purpose bit 11), whatever the locale.
    archive_write_set_options(a, "zip:hdrcharset=UTF-8");
    // Keeps libarchive from padding the last block with zeros.
    archive_write_set_bytes_in_last_block(a, 1);
    bool ok = archive_write_open(a, &file, nullptr, &WriteToFile, nullptr) == ARCHIVE_OK;
    for (const Entry& e : entries) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.c_str());
        archive_entry_set_filetype(entry, e.folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, e.folder ? 0755 : 0644);
        // The size must be known before the header is written; taking it from the bytes read keeps
        // the two equal even if the file has changed on disk.
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
        archive_entry_set_mtime(entry, e.mtime, 0);
        // Warnings from the header and short writes count as failures. Folders and empty files
        // have no data to write.
        ok = archive_write_header(a, entry) == ARCHIVE_OK &&
             (e.data.empty() ||
              archive_write_data(a, e.data.data(), e.data.size()) ==
                  static_cast<la_ssize_t>(e.data.size()));
        archive_entry_free(entry);
    }
    // Closing writes the ZIP's central directory through WriteToFile, so it must come before
    // Commit and can itself fail.
    if (archive_write_close(a) != ARCHIVE_OK)
        ok = false;
    // The error text belongs to the archive handle and must be copied before archive_write_free.
    if (!ok)
        why = archive_error_string(a) ? archive_error_string(a) : "cannot write " + path;
    archive_write_free(a);
    if (ok && !file.Commit()) {
        why = file.error();
        ok = false;
    }
    return ok;
}

int Finish(int code, const std::string& text, char* output, uint32_t size) {
    if (output && size > 0) {
        // One byte is kept for the terminator: a buffer of 4 gets at most 3 characters. The test
        // for a size above zero stops `size - 1` from wrapping.
        const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
        std::memcpy(output, text.data(), n);
        output[n] = '\0';
    }
    return code;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int Zip(void*, const char* commandLine,
                                                          char* output, uint32_t outputSize) {
    Command command;
    std::string why;
    if (!commandLine || !ParseCommand(commandLine, command, why))
        return Finish(ZIP_ERROR_COMMAND, why, output, outputSize);
    std::vector<Entry> entries;
    for (std::string pattern : command.patterns) {
        while (pattern.rfind("./", 0) == 0)
            pattern.erase(0, 2);
        const std::size_t slash = pattern.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash);
        const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
        if (!Collect(folder, folder.empty() ? "" : folder + "/", name, command.recurse, entries,
                     why))
            return Finish(ZIP_ERROR_READ, why, output, outputSize);
    }
    // With -r, folder entries are collected even where no file matches, so a non-empty list does
    // not prove that a file was found.
    const bool anyFile =
        std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.folder; });
    if (!anyFile)
        return Finish(ZIP_ERROR_NOTHING, "no file matches", output, outputSize);
    if (!WriteArchive(command.archive, entries, why))
        return Finish(ZIP_ERROR_WRITE, why, output, outputSize);
    std::string listing;
    for (const Entry& e : entries)
        listing += "  adding: " + e.name + "\n";
    return Finish(ZIP_OK, listing, output, outputSize);
}
