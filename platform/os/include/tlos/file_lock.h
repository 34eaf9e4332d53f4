// A lock that stands for a file several programs read, change and write back: while one holds
// it, the others wait, so the three steps are one and no program's change is lost. It is a file
// of its own beside the guarded one (".<name>.lock"), so that every program and session that
// reaches the file takes the same lock wherever the file lives, renaming the file itself into
// place never swaps the lock away from a waiting program, and a program that dies frees it.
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

    // False when the lock could not be made: the file's folder is missing or cannot be written
    // (nor, then, the file).
    bool Locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
