#include "corelink/smart_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corelink {

CSmartFile::~CSmartFile() {
    if (fd_ >= 0)
        Close();
}

bool CSmartFile::Open(const std::string& path, uint32_t access) {
    Close();
    const bool write = access & GENERIC_WRITE;
    int fd = write ? ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                   : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    access_ = write ? (GENERIC_READ | GENERIC_WRITE) : access;
    path_ = path;
    return true;
}

void CSmartFile::Close() {
    if (view_) {
        ::munmap(view_, viewSize_);
        view_ = nullptr;
        viewSize_ = 0;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    access_ = 0;
    path_.clear();
}

bool CSmartFile::Map(uint64_t size) {
    if (fd_ < 0 || view_)
        return false;
    const bool write = access_ & GENERIC_WRITE;
    const int64_t length = GetLength();
    if (size == 0)
        size = uint64_t(length > 0 ? length : 0);
    if (size == 0)
        return false;
    if (uint64_t(length) < size) {
        if (!write || ::ftruncate(fd_, off_t(size)) != 0)
            return false;
    }
    void* v = ::mmap(nullptr, size, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd_, 0);
    if (v == MAP_FAILED)
        return false;
    view_ = v;
    viewSize_ = size;
    return true;
}

int64_t CSmartFile::Read(void* buffer, uint64_t count) {
    if (fd_ < 0)
        return 0;
    ssize_t n = ::read(fd_, buffer, count);
    return n < 0 ? 0 : n;
}

int64_t CSmartFile::Write(const void* buffer, uint64_t count) {
    if (fd_ < 0)
        return 0;
    ssize_t n = ::write(fd_, buffer, count);
    return n < 0 ? 0 : n;
}

int64_t CSmartFile::GetLength() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return 0;
    return st.st_size;
}

} // namespace corelink
