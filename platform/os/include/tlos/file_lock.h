// A lock that stands for a file several programs read, change and write back: while one holds
// it, the others wait, so the three steps are one and no program's change is lost. It lives in
// the runtime folder under a name made from the file's absolute path, so that renaming the file
// itself into place never swaps it away from a waiting program, and a program that dies frees it.
#pragma once

#include <string>

namespace platform {

class FileLock {
public:
    // Waits until no other program holds the lock of `file`.
    explicit FileLock(const std::string& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock could not be made (no runtime folder, the file's folder unresolved).
    bool Locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
