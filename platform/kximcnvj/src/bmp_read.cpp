/*
 * Decodes an uncompressed bitmap held in memory into top-down RGB rows. DecodeBmp reads the header
 * through U16 and U32, measures the colour table and pixel rows against the file's length, and
 * only then allocates and copies, so the pixel loop tests nothing but the colour index.
 */
#include "bmp_read.h"

namespace kximcnv {

namespace {

// A picture larger than this is refused rather than allocated on the word of a header.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

// Joins the bytes low first, whatever the host's byte order or the alignment. The caller must have
// checked the length.
uint32_t U32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

bool DecodeBmp(const std::string& f, Rgb& out) {
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M')
        return false;
    const uint32_t bitsOffset = U32(f, 10);
    const uint32_t headerSize = U32(f, 14);
    if (headerSize < 40 || 14 + uint64_t(headerSize) > f.size())
        return false;
    const int32_t width = int32_t(U32(f, 18));
    const int32_t rawHeight = int32_t(U32(f, 22));
    const uint16_t bitCount = U16(f, 28);
    const uint32_t compression = U32(f, 30);
    uint32_t used = U32(f, 46);
    // INT32_MIN is refused because negating it below would overflow.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0)
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (int64_t(width) * height > kMaxPixels)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const uint32_t maxEntries = bitCount <= 8 ? 1u << bitCount : 0;
    // A count of zero stands for the full table, 256 entries at 8 bits.
    if (used == 0 || used > maxEntries)
        used = maxEntries;
    const uint64_t tableAt = 14 + uint64_t(headerSize);
    if (tableAt + 4 * uint64_t(used) > f.size())
        return false;
    // Rows are padded to 4 bytes: 17 pixels at 24 bits take 51 bytes, stored as 52.
    const uint64_t rowSize = (uint64_t(bitCount) * width + 31) / 32 * 4;
    if (bitsOffset < tableAt || bitsOffset + rowSize * height > f.size())
        return false;

    out.width = width;
    out.height = height;
    out.rows.assign(size_t(width) * height * 3, 0);
    const auto* bits = reinterpret_cast<const uint8_t*>(f.data()) + bitsOffset;
    const auto* table = reinterpret_cast<const uint8_t*>(f.data()) + tableAt;
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first.
        const uint8_t* src = bits + rowSize * (rawHeight > 0 ? height - 1 - y : y);
        uint8_t* dst = out.rows.data() + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x, dst += 3) {
            if (bitCount >= 24) {
                const uint8_t* p = src + size_t(x) * (bitCount / 8);
                dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
                continue;
            }
            const int perByte = 8 / bitCount;
            // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0.
            const int shift = 8 - bitCount * (x % perByte + 1);
            const uint32_t index = (src[x / perByte] >> shift) & ((1u << bitCount) - 1);
            // An index past the table leaves the pixel black from the zero fill.
            if (index < used) {
                const uint8_t* q = table + 4 * index;
                dst[0] = q[2], dst[1] = q[1], dst[2] = q[0];
            }
        }
    }
    return true;
}

} // namespace kximcnv
