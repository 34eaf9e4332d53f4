/*
 * Makes processes take turns on a file by holding flock on a separate lock file whose name is
 * derived from it. That lock file sits either in a folder under the runtime directory or beside
 * the file itself. When no path can be made the result is an empty string, which Acquire answers
 * with -1. The open descriptor is the lock, so closing it lets the next process in.
 */
#include "runtime_lock.h"

#include "tlos/file_lock.h"
#include "tlos/paths.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::runtime_lock {

std::string PathFor(const std::string& file, const char* folder) {
    std::string dir = DirPart(file);
    // Only the folder is resolved, so the file itself need not exist, yet two spellings of one
    // folder lead to the same lock.
    char* real = ::realpath(dir.empty() ? "." : dir.c_str(), nullptr);
    if (!real)
        return {};
    std::string abs = JoinPath(real, FileNamePart(file));
    std::free(real);
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : abs)
        h = (h ^ c) * 1099511628211ULL;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(h));
    const std::string runtime = RuntimeDir();
    if (runtime.empty())
        return {};
    std::string locks = JoinPath(runtime, folder);
    MakeDirs(locks);
    return JoinPath(locks, name);
}

int Acquire(const std::string& lockPath) {
    if (lockPath.empty())
        return -1;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        // A signal may interrupt the wait, which then starts again; other errors give up.
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

} // namespace platform::runtime_lock

namespace platform {

namespace {
// ".<name>.lock" beside the file; for a name too long to take the dot and ".lock", a name made
// from it, so every program still meets the same lock.
std::string LockBeside(const std::string& file) {
    std::string name = FileNamePart(file);
    if (name.empty())
        return {};
    constexpr size_t kNameMax = 255;
    // The dot and ".lock" add 6 bytes: a 249-byte name just fits, one of 250 becomes 16 hex
    // digits.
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
} // namespace

FileLock::FileLock(const std::string& file) : fd_(runtime_lock::Acquire(LockBeside(file))) {}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
