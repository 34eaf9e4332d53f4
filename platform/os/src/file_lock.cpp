#include "tlos/file_lock.h"
#include "tlos/paths.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
// ".<name>.lock" beside the file; for a name too long to take the dot and ".lock", a name made
// from it, so every program still meets the same lock.
std::string LockBeside(const std::string& file) {
    std::string name = FileNamePart(file);
    if (name.empty())
        return {};
    constexpr size_t kNameMax = 255;
    if (name.size() + 6 > kNameMax) {
        uint64_t h = 1469598103934665603ULL;
        for (unsigned char c : name)
            h = (h ^ c) * 1099511628211ULL;
        char hashed[40];
        std::snprintf(hashed, sizeof hashed, "%016llx", static_cast<unsigned long long>(h));
        name = hashed;
    }
    const std::string dir = DirPart(file);
    return JoinPath(dir.empty() ? "." : dir, "." + name + ".lock");
}

// Opens the lock file and locks it exclusively, waiting for another holder; the descriptor to
// close to release it, or -1. The lock is made with the modes the user's files are made with, so
// that whoever may write a shared file may take its lock; another user's lock is taken through a
// descriptor only for reading, which locks as well.
int Acquire(const std::string& lockPath) {
    if (lockPath.empty())
        return -1;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}
} // namespace

FileLock::FileLock(const std::string& file) : fd_(Acquire(LockBeside(file))) {}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
