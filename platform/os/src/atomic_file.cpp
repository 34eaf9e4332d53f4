#include "tlos/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <system_error>
#include <thread>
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

// A target's temporaries take a few fixed names, "." base ".tmp" and a six-digit slot, so that a
// save finds those that writers killed mid-save left by name, never by listing the folder. Each
// writer keeps its temporary locked until it is renamed or removed, so one that can be locked
// was left by a writer that died.
constexpr int kSlots = 16;

// The part of a temporary's name taken from its target's: the whole name when the temporary's
// still fits the system's limit on a name, else its head, cut between two characters, and a
// digest of the whole, so that a long target's temporaries keep names of their own, the same
// at every save.
std::string TemporaryStem(const std::string& base) {
    constexpr std::size_t kAround = 1 + 4 + 6; // ".", ".tmp" and the slot
    if (base.size() + kAround <= NAME_MAX)
        return base;
    uint64_t digest = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : base)
        digest = (digest ^ c) * 1099511628211ull;
    char tail[18];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(digest));
    std::size_t head = NAME_MAX - kAround - (sizeof tail - 1);
    while (head > 0 && (static_cast<unsigned char>(base[head]) & 0xC0) == 0x80)
        --head; // never inside a character of several bytes
    return base.substr(0, head) + tail;
}

std::string SlotPath(const std::string& dir, const std::string& base, int slot) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%06d", slot);
    return dir + "/." + base + ".tmp" + tail;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

enum class Slot { Free, Cleared, Held };

// Removes the temporary at `path` when no live writer holds it.
Slot ClearStale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Slot::Free : Slot::Held;
    struct stat held {};
    struct stat now {};
    // The name must still be the file locked: another writer may have cleared it and made its
    // own there meanwhile.
    const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &now) == 0 &&
                       SameFile(now, held) && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return stale ? Slot::Cleared : Slot::Held;
}

// Makes the temporary at `path` and locks it; -1 with errno set when the name is taken or
// another writer took the new file for stale before it was locked.
int TakeSlot(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat mine {};
    struct stat now {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 &&
        ::lstat(path.c_str(), &now) == 0 && SameFile(now, mine))
        return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
}

// Clears the target's stale temporaries and makes a new one, locked, at `temp`: in a slot that
// was free, so that it is never taken for the one just removed, else in one just cleared, else,
// with as many writers of the target live as there are slots, under a name of its own.
int MakeTemporary(const std::string& dir, const std::string& base, std::string& temp) {
    Slot slots[kSlots];
    for (int i = 0; i < kSlots; ++i)
        slots[i] = ClearStale(SlotPath(dir, base, i));
    for (Slot wanted : {Slot::Free, Slot::Cleared})
        for (int i = 0; i < kSlots; ++i) {
            if (slots[i] != wanted)
                continue;
            temp = SlotPath(dir, base, i);
            const int fd = TakeSlot(temp);
            if (fd >= 0 || errno != EEXIST)
                return fd;
        }
    temp = dir + "/." + base + ".tmpXXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB); // a fresh file: never contended
    return fd;
}
// The regular file at `path`, opened to be let go of once replaced (-1 when there is none), its
// cached pages dropped: they are on disk, and the memory they free is what the new bytes take.
int OpenReplaced(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0) {
        size = static_cast<std::size_t>(st.st_size);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    }
    return fd;
}

// The last close of a replaced file frees its blocks, which for a large one takes about as long
// as writing it to the cache did: that is left to a thread of its own.
void LetGo(int fd, std::size_t size) {
    constexpr std::size_t kLarge = std::size_t(4) << 20;
    if (fd < 0)
        return;
    if (size >= kLarge) {
        try {
            std::thread([fd] { ::close(fd); }).detach();
            return;
        } catch (const std::system_error&) {
            // no thread to be had: closed here
        }
    }
    ::close(fd);
}
} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    if (ReadOnly(path_)) {
        error_ = "cannot replace a read-only file: " + path_;
        return;
    }
    replaced_ = OpenReplaced(path_, replacedSize_);
    auto slash = path_.find_last_of('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const std::string dir = DirOf(path_);
    fd_ = MakeTemporary(dir, TemporaryStem(base), temp_);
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
    const std::string_view run(static_cast<const char*>(data), size);
    return Write(&run, 1);
}

// The disk starts on what was written while the rest is still being handed over, so that the
// flush of a large file waits for its last stretch rather than for all of it.
void AtomicFile::StartWriteback() {
    constexpr std::size_t kStretch = std::size_t(8) << 20;
    if (written_ - writebackFrom_ < kStretch)
        return;
    ::sync_file_range(fd_, static_cast<off_t>(writebackFrom_),
                      static_cast<off_t>(written_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
    writebackFrom_ = written_;
}

bool AtomicFile::Write(const std::string_view* runs, std::size_t count) {
    if (!ok())
        return false;
    // Handed over in stretches of about the writeback's size, each many runs at a time.
    constexpr std::size_t kCall = std::size_t(8) << 20;
    iovec batch[256];
    std::size_t next = 0, skip = 0; // the first run not yet written, and its bytes written
    while (next < count) {
        int n = 0;
        std::size_t bytes = 0;
        for (std::size_t i = next; i < count && n < 256 && bytes < kCall; ++i) {
            const std::size_t from = i == next ? skip : 0;
            const std::size_t len = std::min(runs[i].size() - from, kCall - bytes);
            batch[n++] = {const_cast<char*>(runs[i].data()) + from, len};
            bytes += len;
        }
        ssize_t done = ::writev(fd_, batch, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            error_ = Errno("write failed");
            return false;
        }
        written_ += static_cast<std::size_t>(done);
        StartWriteback();
        // Past the runs written whole, into the one written in part.
        for (auto left = static_cast<std::size_t>(done); next < count;) {
            const std::size_t rest = runs[next].size() - skip;
            if (left < rest) {
                skip += left;
                break;
            }
            left -= rest;
            ++next;
            skip = 0;
        }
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
    LetGo(replaced_, replacedSize_);
    replaced_ = -1;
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
    if (replaced_ >= 0) {
        ::close(replaced_);
        replaced_ = -1;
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
    // Room for the whole file at once: grown by doubling, a large file's reading would hold
    // three times its size at the last step.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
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
