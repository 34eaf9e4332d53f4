// 24-bit device-independent pictures in memory and the bitmap file coding shared by the image
// classes: the pixel decoding of bitmap files, the writing of 24-bit and palettised files, and
// the octree colour reduction.
//
// A picture is a 40-byte information header plus bottom-up rows of blue, green, red, each row
// padded with zeros to a multiple of 4 bytes.
#pragma once

#include <functional>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corelink {

#pragma pack(push, 1)
struct BitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 24;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);

struct DibImage {
    BitmapInfoHeader header;
    std::vector<uint8_t> bits;
};
using DibPtr = std::shared_ptr<DibImage>;

// The largest picture the image classes take, the same as the engine's image cache: 16,384 pixels
// a side and 64 megapixels.
constexpr int kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t(64) * 1024 * 1024;
constexpr bool PictureSizeOk(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// In 64 bits, so that a width read from a file cannot overflow it.
constexpr int64_t RowStride24(int64_t width) {
    return (3 * width + 3) & ~int64_t(3);
}

// Palette entry: blue, green, red, 0.
using PaletteEntry = std::array<uint8_t, 4>;

// The fields of a bitmap file's two headers, read without trusting them.
struct BitmapFileInfo {
    uint32_t bfSize = 0;
    uint16_t reserved1 = 0, reserved2 = 0;
    uint32_t offBits = 0;
    uint32_t headerSize = 0;
    int32_t width = 0, height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
};
// False when the file is too short for both headers or does not start with "BM".
bool ReadBitmapFileInfo(std::string_view file, BitmapFileInfo& out);

enum class DecodeResult { kOk, kUnsupported, kTruncated };

// Decodes the pixels of an uncompressed bottom-up bitmap file into a 24-bit picture: 24-bit rows
// as they are, 1-, 4- and 8-bit through the colour table, 16-bit (5-5-5) and 32-bit expanded.
// The header copy gets bit count 24 and colours used 0. Every row must lie inside the file.
DecodeResult DecodeBitmapFile(std::string_view file, DibImage& out);

// Decodes a packed picture (information header, colour table, rows) as a scanner delivers it:
// 24-bit and 8-bit only.
DecodeResult DecodePackedDib(std::string_view packed, DibImage& out);

// A bitmap file of the picture: 24-bit as its rows are, or 8-bit through `palette` when given.
// bfSize is the file's own length, so a block appended later is where bfSize points.
// Empty when the picture's buffer is shorter than its header says.
// `afterRow`, when given, is called after each palettised row.
std::string EncodeBitmapFile(const DibImage& img, const std::vector<PaletteEntry>* palette,
                             const std::function<void()>& afterRow = {});

// Octree colour reduction to at most 236 colours; entries in depth-first leaf order. With
// addBlack, one black entry follows when there are fewer than 236 leaves. Empty on failure.
std::vector<PaletteEntry> BuildOctreePalette(const DibImage& img, bool addBlack);

// The index of the equal entry, else of the nearest by the weighted distance (first on ties).
int NearestPaletteIndex(const std::vector<PaletteEntry>& palette, uint8_t b, uint8_t g, uint8_t r);

} // namespace corelink
