/*
 * Presents a list of in-memory and on-disk pieces as one continuous byte stream with a known total
 * length. Open measures the pieces and rewinds, Read walks them in order, and Seek repositions;
 * they share the current entry index, the offset inside it and at most one open file handle. Open
 * has to succeed before size() describes the whole body.
 */
#include "upload_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tlhttp::detail {

UploadSource::~UploadSource() {
    CloseFile();
}

void UploadSource::CloseFile() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

bool UploadSource::Open(std::vector<Multipart::Piece> pieces, std::string& error) {
    entries_.clear();
    size_ = 0;
    for (auto& piece : pieces) {
        Entry entry{std::move(piece), 0};
        if (entry.piece.filePath.empty()) {
            entry.size = static_cast<std::int64_t>(entry.piece.bytes.size());
        } else {
            struct stat st {};
            if (::stat(entry.piece.filePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                error = "cannot read the file to upload: " + entry.piece.filePath;
                return false;
            }
            entry.size = st.st_size;
        }
        size_ += entry.size;
        entries_.push_back(std::move(entry));
    }
    return Seek(0);
}

// Turns a body offset into an entry and an offset within it. With sizes 10, 0 and 5, offset 12
// gives index 2 and offset 2; the empty entry is stepped over because the remaining 2 is not below
// its size. Offset 15, the exact end, succeeds with no entry left, while 16 returns false.
bool UploadSource::Seek(std::int64_t offset) {
    CloseFile();
    index_ = 0;
    offset_ = offset;
    while (index_ < entries_.size() && offset_ >= entries_[index_].size) {
        offset_ -= entries_[index_].size;
        ++index_;
    }
    return index_ < entries_.size() || offset_ == 0;
}

long long UploadSource::Read(char* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n && index_ < entries_.size()) {
        Entry& entry = entries_[index_];
        const std::int64_t left = entry.size - offset_;
        if (left <= 0) {
            CloseFile();
            ++index_;
            offset_ = 0;
            continue;
        }
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(n - done)));
        if (entry.piece.filePath.empty()) {
            std::memcpy(out + done, entry.piece.bytes.data() + offset_, want);
        } else {
            // The file is opened on first use at the current offset and stays open for later
            // calls, whose reads simply continue from there.
            if (!file_) {
                file_ = std::fopen(entry.piece.filePath.c_str(), "rb");
                if (!file_ || std::fseek(file_, static_cast<long>(offset_), SEEK_SET) != 0) {
                    error_ = "cannot read the file to upload: " + entry.piece.filePath;
                    return -1;
                }
            }
            // A file that shrank after its size was taken would leave the body short of its
            // announced length: fail rather than send a damaged upload.
            if (std::fread(out + done, 1, want, file_) != want) {
                error_ = "the file to upload changed while it was sent: " + entry.piece.filePath;
                return -1;
            }
        }
        done += want;
        offset_ += static_cast<std::int64_t>(want);
    }
    return static_cast<long long>(done);
}

} // namespace tlhttp::detail
