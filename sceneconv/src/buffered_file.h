// The scene writer's output file: many small statement texts collected in a memory buffer and
// written out in large blocks. The file appears under its name only on Close (written beside it
// and renamed), so a failed conversion never leaves half a scene where a good one was.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AtomicFile;
}

namespace sceneconv {

// An internal failure of the converter, with its negative code.
struct ConverterFailure {
    int code;
};

class CBufferedFile {
public:
    explicit CBufferedFile(std::size_t capacity = 4096);
    // Opens for writing (created or truncated); raises ConverterFailure by the cause: bad path
    // -3, too many open files -7, access denied -6, disk full -4, any other -2.
    CBufferedFile(const std::string& path, std::size_t capacity);
    ~CBufferedFile(); // the buffer is lost and nothing reaches the name
    CBufferedFile(const CBufferedFile&) = delete;
    CBufferedFile& operator=(const CBufferedFile&) = delete;

    void Open(const std::string& path);
    void SetBufferSize(std::size_t capacity);
    // Raises -4 for a full disk, -8 for any other write failure.
    void Write(const void* data, std::size_t length);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    void Flush();
    void Close();
    // Closes with what has been written out so far, leaving the buffered rest behind.
    void CloseWithoutFlush();
    // Bytes handed to the file so far (tests).
    std::size_t written() const { return written_; }
    std::size_t fill() const { return fill_; }

private:
    void WriteOut();
    void RawWrite(const void* data, std::size_t length);

    std::unique_ptr<platform::AtomicFile> file_;
    std::vector<char> buffer_;
    std::size_t capacity_ = 0;
    std::size_t fill_ = 0;
    std::size_t written_ = 0;
};

} // namespace sceneconv
