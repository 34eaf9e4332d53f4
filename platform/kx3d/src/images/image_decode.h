// Decoding of texture and background pictures: Windows bitmaps (also the picture at the head of a
// texture file), PNG, JPEG and GIF, told apart by their first bytes. Every decoder distrusts its
// input: a short, oversized or inconsistent file gives false, never a read out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kx::images {

struct Image {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> bgra; // top row first, 4 bytes a pixel
    bool alpha = false;        // some pixel is not opaque
};

// Pictures larger than this are refused rather than decoded: a hostile header cannot make the
// engine allocate gigabytes.
constexpr int32_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;
bool SizeOk(int64_t w, int64_t h);

bool DecodeBmp(const uint8_t* data, size_t size, Image& out);
bool DecodePng(const uint8_t* data, size_t size, Image& out);
bool DecodeJpeg(const uint8_t* data, size_t size, Image& out);
bool DecodeGif(const uint8_t* data, size_t size, Image& out);
// Any of the above, by the file's signature.
bool Decode(const std::string& data, Image& out);

} // namespace kx::images
