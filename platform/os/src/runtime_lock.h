// Locks that stand for a file, kept in the runtime folder and named after the file's absolute
// path, so that renaming the file itself into place never swaps a lock away from a waiting
// process, and a process that dies frees its locks.
#pragma once

#include <string>

namespace platform::runtime_lock {

// The lock file of `file` in <RuntimeDir>/<folder> (made when missing); "" when the file's
// folder cannot be resolved or there is no runtime folder.
std::string PathFor(const std::string& file, const char* folder);

// Opens the lock file and locks it exclusively, waiting for another holder; the descriptor to
// close to release it, or -1.
int Acquire(const std::string& lockPath);

} // namespace platform::runtime_lock
