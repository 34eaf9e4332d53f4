#include "tlos/atomic_file.h"

#include "runtime_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string DirOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A file without write permission is read-only: Windows refuses to overwrite one, and so do we,
// where a rename would replace it silently (root included, for whom access() always answers yes).
bool ReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Temporaries of `base` ("." base ".tmp" and six characters) that no live writer holds: each
// writer keeps its temporary locked until it is renamed or removed, so one that can be locked
// was left by a writer that died. Called under the target's lock, so no writer is between
// making its temporary and locking it.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    const std::string prefix = "." + base + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const int dfd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            continue;
        int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat now {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            now.st_ino == held.st_ino && now.st_dev == held.st_dev)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}
} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    if (ReadOnly(path_)) {
        error_ = "cannot replace a read-only file: " + path_;
        return;
    }
    auto slash = path_.find_last_of('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const std::string dir = DirOf(path_);
    temp_ = dir + "/." + base + ".tmpXXXXXX";
    {
        // The target's lock is held only while old temporaries go and ours is made and locked.
        const int lock = runtime_lock::Acquire(runtime_lock::PathFor(path_, "tl-save-locks"));
        if (lock >= 0)
            RemoveStaleTemporaries(dir, base);
        fd_ = mkostemp(temp_.data(), O_CLOEXEC);
        const int made = errno;
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX | LOCK_NB); // a fresh file: never contended
        if (lock >= 0)
            ::close(lock);
        errno = made;
    }
    if (fd_ < 0) {
        error_ = Errno("cannot create a temporary file");
        temp_.clear();
        return;
    }
    // Keep the permissions of the file we replace; new files get the usual 0666 & ~umask.
    struct stat st {};
    if (stat(path_.c_str(), &st) == 0) {
        fchmod(fd_, st.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd_, 0666 & ~mask);
    }
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!ok()) return false;
    auto p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = Errno("write failed");
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (!ok()) return false;
    if (::fsync(fd_) != 0) {
        error_ = Errno("flush failed");
        return false;
    }
    // The file may have been made read-only, or made by someone else, while we wrote.
    if (ReadOnly(path_)) {
        error_ = "cannot replace a read-only file: " + path_;
        Discard();
        return false;
    }
    // Renamed while still open, so our lock keeps other writers from taking it for stale.
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = Errno("rename failed");
        Discard();
        return false;
    }
    temp_.clear();
    if (::close(fd_) != 0) {
        fd_ = -1;
        error_ = Errno("close failed");
        return false;
    }
    fd_ = -1;
    // Make the rename itself durable.
    int dfd = ::open(DirOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void AtomicFile::Discard() {
    // Removed before it is closed, so nobody sees it unlocked.
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    AtomicFile f(path);
    if (f.ok() && f.Write(data) && f.Commit()) return true;
    if (error) *error = f.error();
    return false;
}

bool ReadFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

bool IsReadOnlyFile(const std::string& path) {
    return ReadOnly(path);
}

} // namespace platform
