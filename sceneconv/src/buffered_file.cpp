/*
 * Collects written bytes in a memory buffer and passes them to an atomic file in blocks, with
 * failures raised as ConverterFailure codes. Write fills the buffer, WriteOut empties it and
 * RawWrite hands the bytes to the file. Closing commits the file, while destroying an object whose
 * file is still open discards it. A capacity of zero bypasses the buffer.
 */
#include "buffered_file.h"

#include "tlos/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sceneconv {

namespace {

// The folder is tested before the file itself. "a/b" gives the folder "a", "b" gives ".", and "/b"
// has its slash at 0, so one character is kept and the folder is "/".
int OpenFailureCode(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut ? cut : 1);
    struct stat st {};
    if (path.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -3;
    if (::access(folder.c_str(), W_OK) != 0 ||
        (::stat(path.c_str(), &st) == 0 && ::access(path.c_str(), W_OK) != 0))
        return -6;
    if (errno == EMFILE || errno == ENFILE)
        return -7;
    if (errno == ENOSPC)
        return -4;
    return -2;
}

} // namespace

CBufferedFile::CBufferedFile(std::size_t capacity) {
    SetBufferSize(capacity);
}

CBufferedFile::CBufferedFile(const std::string& path, std::size_t capacity) {
    Open(path);
    SetBufferSize(capacity);
}

CBufferedFile::~CBufferedFile() {
    // Both ways of closing reset file_, even when the commit fails, so a set pointer means the
    // file was never closed.
    if (file_)
        file_->Discard();
}

void CBufferedFile::Open(const std::string& path) {
    // Cleared so that an old errno is not taken for the cause of this failure.
    errno = 0;
    file_ = std::make_unique<platform::AtomicFile>(path);
    if (!file_->ok()) {
        file_.reset();
        throw ConverterFailure{OpenFailureCode(path)};
    }
}

// Bytes still in the buffer are dropped, so call Flush first to keep them. The old buffer is freed
// before the new one is allocated.
void CBufferedFile::SetBufferSize(std::size_t capacity) {
    buffer_.clear();
    buffer_.shrink_to_fit();
    capacity_ = capacity;
    fill_ = 0;
    try {
        if (capacity > 0)
            buffer_.resize(capacity);
    } catch (const std::bad_alloc&) {
        // Capacity 0 matches the empty buffer: later writes go straight to the file.
        capacity_ = 0;
        throw ConverterFailure{-50};
    }
}

void CBufferedFile::RawWrite(const void* data, std::size_t length) {
    errno = 0;
    if (!file_ || !file_->Write(data, length))
        throw ConverterFailure{errno == ENOSPC ? -4 : -8};
    written_ += length;
}

void CBufferedFile::WriteOut() {
    if (capacity_ > 0 && fill_ > 0) {
        const std::size_t n = fill_;
        // Emptied before the write, so a block whose write throws is not sent a second time by a
        // later flush or close.
        fill_ = 0;
        RawWrite(buffer_.data(), n);
    }
}

// With capacity 8 and 6 bytes held, writing 5 copies 2, writes out 8 and keeps 3. Data that
// exactly fills the buffer stays there until the next write, flush or close.
void CBufferedFile::Write(const void* data, std::size_t length) {
    if (capacity_ == 0)
        return RawWrite(data, length);
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        const std::size_t room = capacity_ - fill_;
        if (length <= room) {
            std::memcpy(buffer_.data() + fill_, p, length);
            fill_ += length;
            return;
        }
        std::memcpy(buffer_.data() + fill_, p, room);
        fill_ = capacity_;
        p += room;
        length -= room;
        WriteOut();
    }
}

void CBufferedFile::Flush() {
    WriteOut();
}

void CBufferedFile::Close() {
    // If this throws, the commit is not reached and file_ stays set, so the destructor discards
    // the file.
    WriteOut();
    CloseWithoutFlush();
}

void CBufferedFile::CloseWithoutFlush() {
    fill_ = 0;
    if (!file_)
        return;
    errno = 0;
    const bool committed = file_->Commit();
    // Released before the throw, so closing again after a failed commit does nothing.
    file_.reset();
    if (!committed)
        throw ConverterFailure{errno == ENOSPC ? -4 : -8};
}

} // namespace sceneconv
