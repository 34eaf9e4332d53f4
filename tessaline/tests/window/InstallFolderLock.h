// The install folder under the build's data is shared by every test process, and some cases swap
// its programs for stand-ins: a case that runs or swaps a program there holds this lock, or a
// parallel case starts another's stand-in and the call records double.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaline::e2e {

struct InstallFolderLock {
    int fd = -1;
    InstallFolderLock()
        : fd(::open(TL_DATA_DIR ".install-folder.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    ~InstallFolderLock() {
        if (fd >= 0)
            ::close(fd);
    }
    InstallFolderLock(const InstallFolderLock&) = delete;
    InstallFolderLock& operator=(const InstallFolderLock&) = delete;
};

} // namespace tessaline::e2e
