/*
 * Appends numbers and strings to a byte array in little-endian order and hands the finished array
 * to platform::WriteFileAtomic. The wider number writers send single bytes through writeUInt8,
 * picked out by shifts, so the layout does not depend on the host's byte order.
 */
#include "colexport/BinaryBuffer.h"

#include "colexport/Exception.h"

#include <tlos/atomic_file.h>

#include <cstdio>
#include <cstring>

namespace vardello {

void BinaryBuffer::writeUInt8(uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
}

void BinaryBuffer::writeUInt16(uint16_t value) {
    writeUInt8(value & 0xFF);
    writeUInt8(value >> 8);
}

// Shifting an unsigned copy avoids sign extension; -2 goes out as FE FF FF FF.
void BinaryBuffer::writeInt32(int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        writeUInt8((u >> (8 * i)) & 0xFF);
}

void BinaryBuffer::writeFloat(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    writeInt32(bits);
}

void BinaryBuffer::writeDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        writeUInt8((bits >> (8 * i)) & 0xFF);
}

// The prefix counts bytes, not characters, and no terminator follows: "abc" becomes 03 00 00 00 61
// 62 63.
void BinaryBuffer::writeString(std::string_view text) {
    writeInt32(static_cast<int32_t>(text.size()));
    m_bytes.append(text);
}

void BinaryFileWriter::writeFile(const std::string& path, const BinaryBuffer& buffer) {
    // Checked before the file is touched: an empty package must not replace a good one.
    if (buffer.size() == 0)
        throw Exception::Assertion("buffer.size() != 0", ".\\BinaryFileWriter", 33);
    if (!platform::WriteFileAtomic(path, buffer.bytes())) {
        char text[1200];
        std::snprintf(text, sizeof text, "%sのオープンに失敗しました", path.c_str());
        throw Exception(text);
    }
}

// Only builds the exception; the caller has to throw it.
Exception Exception::Assertion(const std::string& condition, const std::string& unit, int line) {
    char text[1024];
    std::snprintf(text, sizeof text, "Assertion failed: ASSERT_EXCEPTION(%s), file = %s(line %d).",
                  condition.c_str(), unit.c_str(), line);
    return Exception(text);
}

} // namespace vardello
