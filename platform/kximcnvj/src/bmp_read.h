// The Windows bitmap reader the picture converters share: an uncompressed bitmap file (1, 4, 8,
// 24 or 32 bits per pixel, bottom-up or top-down) as top-down RGB rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kximcnv {

struct Rgb {
    int width = 0, height = 0;
    std::vector<uint8_t> rows; // top-down, 3 bytes a pixel
};

// Every count and offset is checked against the file's size before it is used; false for a file
// that is no such bitmap.
bool DecodeBmp(const std::string& file, Rgb& out);

} // namespace kximcnv
