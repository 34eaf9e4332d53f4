// The package file's byte buffer: little-endian appends, no alignment, no tags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vardello {

class BinaryBuffer {
public:
    BinaryBuffer() = default;
    virtual ~BinaryBuffer() = default;

    void writeUInt8(uint8_t value);
    void writeUInt16(uint16_t value);
    void writeInt32(int32_t value);
    void writeFloat(float value); // the float's four bytes, as an i32 would go
    void writeDouble(double value);
    // u32 byte count, then the bytes as held.
    void writeString(std::string_view text);
    size_t size() const { return m_bytes.size(); }
    const std::string& bytes() const { return m_bytes; }

protected:
    std::string m_bytes;
};

class BinaryFileWriter : public BinaryBuffer {
public:
    // Puts the buffer into the file at the path: a temporary beside it, renamed into place, so a
    // failed write never leaves a cut or empty package. An empty buffer is refused.
    static void writeFile(const std::string& path, const BinaryBuffer& buffer);
};

} // namespace vardello
