// Small texture files for the reader tests, built from bytes so each test shows its fault.
#pragma once

#include "texhandle/ktb_format.h"

#include <cstring>
#include <string>

namespace ktbtest {

// A 24-bit bottom-up bitmap of w x h grey pixels; bfSize is its length.
inline std::string Bitmap(int w, int h, unsigned char grey = 0x80) {
    const int stride = (3 * w + 3) & ~3;
    const uint32_t size = 54 + uint32_t(stride * h);
    std::string b(size, '\0');
    auto put32 = [&](std::size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto put16 = [&](std::size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, int32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    put16(26, 1);
    put16(28, 24);
    put32(34, stride * h);
    for (int y = 0; y < h; ++y)
        std::memset(b.data() + 54 + y * stride, grey, std::size_t(3 * w));
    return b;
}

inline std::string TextureFile(const std::string& block) {
    return Bitmap(2, 2) + block;
}

// Offsets inside a texture file made by TextureFile.
constexpr std::size_t kBlockAt = 54 + 8 * 2;
constexpr std::size_t kTagCountAt = kBlockAt + 24;
constexpr std::size_t kDataBytesAt = kBlockAt + 28;
inline std::size_t TagAt(int i) {
    return kBlockAt + ktb::kHeaderSize + ktb::kTagSize * i;
}

inline void Put32(std::string& s, std::size_t at, int32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}

} // namespace ktbtest
