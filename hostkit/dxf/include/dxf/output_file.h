// The open file that the writers of the DXF library append to. Write errors surface as
// dxf::FileError, which ends the write; what was written so far stays.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
class AtomicFile;
}

namespace dxf {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Appends at the end of the file.
    virtual void Write(const void* data, std::size_t size) = 0;
    void Write(std::string_view s) { Write(s.data(), s.size()); }
};

// Collects the bytes in memory (tests, clipboard-style callers).
class StringOutputFile : public OutputFile {
public:
    StringOutputFile() = default;
    explicit StringOutputFile(std::string initial) : m_data(std::move(initial)) {}
    using OutputFile::Write;
    void Write(const void* data, std::size_t size) override;
    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};

// Writes through an atomic file; the caller commits it when the write is done.
class AtomicOutputFile : public OutputFile {
public:
    explicit AtomicOutputFile(platform::AtomicFile& file) : m_file(file) {}
    using OutputFile::Write;
    void Write(const void* data, std::size_t size) override;

private:
    platform::AtomicFile& m_file;
};

} // namespace dxf
