/*
 * Gives a process its own folder under the temporary directory and clears away those left by
 * processes that are gone. The pid in the folder name ties the two together: a new folder is made
 * only after a sweep of the same stem's folders whose pid no longer runs. RunFolder keeps one
 * folder for the process and has it removed at exit. Before anything is deleted, lstat confirms
 * that the named entry is no link and belongs to this user.
 */
#include "tlos/run_folders.h"

#include "tlos/paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

bool OwnEntry(const std::string& path, mode_t kind) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind &&
           st.st_uid == ::getuid();
}

// The process id in "<stem>-<pid>-XXXXXX", or 0 when the name is not of that form.
pid_t PidOfName(const std::string& name, const std::string& stem) {
    const std::string head = stem + "-";
    if (name.compare(0, head.size(), head) != 0)
        return 0;
    const char* digits = name.c_str() + head.size();
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an older error would reject a
    // good name.
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    // With stem "run", "run-4321-aB3xYz" gives 4321, while "run-4321-abc" gives 0 because six
    // characters must follow the last dash.
    if (errno != 0 || end == digits || *end != '-' || pid <= 0 || std::strlen(end + 1) != 6)
        return 0;
    return pid_t(pid);
}

bool Running(pid_t pid) {
    // Signal 0 only tests for the process; EPERM means it exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

void RemoveStale(const std::string& temp, const std::string& stem) {
    DIR* d = ::opendir(temp.c_str());
    if (!d)
        return;
    // Paths are collected first, so the directory does not change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const pid_t pid = PidOfName(name, stem);
        if (pid != 0 && pid != ::getpid() && !Running(pid) && IsOwnFolder(temp + "/" + name))
            stale.push_back(temp + "/" + name);
    }
    ::closedir(d);
    for (const std::string& path : stale)
        RemoveOwnTree(path);
}

} // namespace

bool IsOwnFolder(const std::string& path) {
    return !path.empty() && OwnEntry(path, S_IFDIR);
}

std::string MakeRunFolder(const std::string& stem) {
    if (stem.empty() || stem.find('/') != std::string::npos)
        return {};
    const std::string temp = TempDir();
    RemoveStale(temp, stem);
    std::string pattern = temp + "/" + stem + "-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer with a terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) // 0700: only this user enters
        return {};
    return std::string(buffer.data());
}

const std::string& RunFolder(const std::string& stem) {
    static std::string folder;
    static pid_t owner = 0;
    // Made anew when it is gone or the temporary folder has been set to another since.
    if (folder.empty() || !IsOwnFolder(folder) || DirPart(folder) != TempDir()) {
        static bool registered = false;
        folder = MakeRunFolder(stem);
        owner = ::getpid();
        if (!registered && !folder.empty()) {
            // One handler is enough: it reads `folder` and `owner` at exit, so it also covers a
            // folder made anew later.
            registered = true;
            // A forked child that exits leaves its parent's folder alone.
            std::atexit([] {
                if (::getpid() == owner)
                    RemoveOwnTree(folder);
            });
        }
    }
    return folder;
}

bool RemoveOwnTree(const std::string& path) {
    if (!IsOwnFolder(path))
        return false;
    std::error_code ec;
    // remove_all removes links as links and never follows them.
    fs::remove_all(path, ec);
    return !ec;
}

void RemoveOwnFiles(const std::string& folder) {
    if (!IsOwnFolder(folder))
        return;
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> files;
    while (const dirent* e = ::readdir(d)) {
        const std::string path = folder + "/" + e->d_name;
        // Subfolders, links, "." and ".." are not regular files and stay.
        if (OwnEntry(path, S_IFREG))
            files.push_back(path);
    }
    ::closedir(d);
    for (const std::string& f : files)
        ::unlink(f.c_str());
}

} // namespace platform
