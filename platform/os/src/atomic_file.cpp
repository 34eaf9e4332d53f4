#include "tlos/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    auto slash = path_.find_last_of('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    temp_ = DirOf(path_) + "/." + base + ".tmpXXXXXX";
    fd_ = mkstemp(temp_.data());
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
    if (::close(fd_) != 0) {
        fd_ = -1;
        error_ = Errno("close failed");
        return false;
    }
    fd_ = -1;
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = Errno("rename failed");
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    // Make the rename itself durable.
    int dfd = ::open(DirOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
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

} // namespace platform
