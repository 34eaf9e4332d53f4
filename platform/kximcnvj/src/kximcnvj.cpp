#include "kximcnvj/kximcnvj.h"

#include "tlos/atomic_file.h"
#include "tlos/dynlib.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// A picture larger than this is refused rather than allocated on the word of a header.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

uint32_t U32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return uint16_t(p[0] | p[1] << 8);
}

struct Rgb {
    int width = 0, height = 0;
    std::vector<uint8_t> rows; // top-down, 3 bytes a pixel
};

// Every count and offset is checked against the file's size before it is used.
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
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0)
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (int64_t(width) * height > kMaxPixels)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const uint32_t maxEntries = bitCount <= 8 ? 1u << bitCount : 0;
    if (used == 0 || used > maxEntries)
        used = maxEntries;
    const uint64_t tableAt = 14 + uint64_t(headerSize);
    if (tableAt + 4 * uint64_t(used) > f.size())
        return false;
    const uint64_t rowSize = (uint64_t(bitCount) * width + 31) / 32 * 4;
    if (bitsOffset < tableAt || bitsOffset + rowSize * height > f.size())
        return false;

    out.width = width;
    out.height = height;
    out.rows.assign(size_t(width) * height * 3, 0);
    const auto* bits = reinterpret_cast<const uint8_t*>(f.data()) + bitsOffset;
    const auto* table = reinterpret_cast<const uint8_t*>(f.data()) + tableAt;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = bits + rowSize * (rawHeight > 0 ? height - 1 - y : y);
        uint8_t* dst = out.rows.data() + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x, dst += 3) {
            if (bitCount >= 24) {
                const uint8_t* p = src + size_t(x) * (bitCount / 8);
                dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
                continue;
            }
            const int perByte = 8 / bitCount;
            const int shift = 8 - bitCount * (x % perByte + 1);
            const uint32_t index = (src[x / perByte] >> shift) & ((1u << bitCount) - 1);
            if (index < used) {
                const uint8_t* q = table + 4 * index;
                dst[0] = q[2], dst[1] = q[1], dst[2] = q[0];
            }
        }
    }
    return true;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }

bool EncodeJpeg(const Rgb& in, int quality, std::string& out) {
    jpeg_compress_struct c;
    JpegError err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(in.width);
    c.image_height = JDIMENSION(in.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(in.rows.data()) + size_t(c.next_scanline) * in.width * 3;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return true;
}

} // namespace

extern "C" int32_t Kxi_ConvertToJpegEx(const char* bmpPath, const char* jpegPath, int32_t quality) {
    if (!bmpPath || !jpegPath || !*jpegPath)
        return kKxiConvertFailed;
    std::string file;
    Rgb picture;
    std::string jpeg;
    if (!platform::ReadFile(bmpPath, file) || !DecodeBmp(file, picture) ||
        !EncodeJpeg(picture, std::clamp(quality, 1, 100), jpeg) ||
        !platform::WriteFileAtomic(jpegPath, jpeg))
        return kKxiConvertFailed;
    return kKxiConvertOk;
}

TL_ORDINAL_TABLE(TL_ORDINAL(kKxiConvertToJpegExOrdinal, Kxi_ConvertToJpegEx));
