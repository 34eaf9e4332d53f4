// Feeds a request body to the transfer: held bytes and files read piece by piece, with seeking so
// that the body can be sent again after a redirect or an authentication round.
#pragma once

#include "tlhttp/multipart.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tlhttp::detail {

class UploadSource {
public:
    UploadSource() = default;
    ~UploadSource();
    UploadSource(const UploadSource&) = delete;
    UploadSource& operator=(const UploadSource&) = delete;

    // Takes the pieces and the sizes of their files; false with `error` when a file cannot be read.
    bool Open(std::vector<Multipart::Piece> pieces, std::string& error);
    std::int64_t size() const { return size_; }

    // Copies up to n bytes; returns the count (0 at the end), or -1 when a file read failed.
    long long Read(char* out, std::size_t n);
    bool Seek(std::int64_t offset);
    const std::string& error() const { return error_; }

private:
    struct Entry {
        Multipart::Piece piece;
        std::int64_t size = 0;
    };
    void CloseFile();

    std::vector<Entry> entries_;
    std::int64_t size_ = 0;
    std::size_t index_ = 0;   // current entry
    std::int64_t offset_ = 0; // within the current entry
    std::FILE* file_ = nullptr;
    std::string error_;
};

} // namespace tlhttp::detail
