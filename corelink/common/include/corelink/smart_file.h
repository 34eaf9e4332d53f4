// CSmartFile: a file opened for reading, or created for writing, and mapped into memory whole, so
// bitmap and texture files are parsed in place. Failures are reported only by results.
#pragma once

#include <cstdint>
#include <string>

namespace corelink {

constexpr uint32_t GENERIC_READ = 0x80000000u;
constexpr uint32_t GENERIC_WRITE = 0x40000000u;

class CSmartFile {
public:
    CSmartFile() = default;
    virtual ~CSmartFile();
    CSmartFile(const CSmartFile&) = delete;
    CSmartFile& operator=(const CSmartFile&) = delete;

    // Write access is widened to read and write and creates or truncates the file; any other
    // access opens an existing file for reading.
    virtual bool Open(const std::string& path, uint32_t access);
    virtual void Close();
    // Maps `size` bytes (0: the file's length); a file open for writing grows to the size.
    virtual bool Map(uint64_t size = 0);
    virtual uint8_t* GetView() const { return static_cast<uint8_t*>(view_); }
    virtual int64_t Read(void* buffer, uint64_t count);
    virtual int64_t Write(const void* buffer, uint64_t count);
    virtual int64_t GetLength() const;

    uint64_t viewSize() const { return viewSize_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    uint32_t access_ = 0;
    void* view_ = nullptr;
    uint64_t viewSize_ = 0;
    std::string path_;
};

} // namespace corelink
