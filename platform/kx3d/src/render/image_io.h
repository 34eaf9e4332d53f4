// Still images of the renderer: encoding a BGRA image as BMP, PNG, JPEG or TIFF, and reading the
// bitmaps that model files carry in front of their data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx::render {

struct Bitmap {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> bgra; // top row first
};

// Unwritable: a name that says a picture format there is no writer for here (GIF and the
// like), refused rather than given bytes of another format.
enum class ImageFormat { Bmp, Png, Jpeg, Tiff, Unwritable };
ImageFormat FormatOfPath(const std::string& path); // by extension, BMP when unknown

// Encodes w x h BGRA pixels (top row first, rows of stride bytes); false for Unwritable.
bool EncodeImage(ImageFormat f, const uint8_t* bgra, int32_t w, int32_t h, size_t stride,
                 std::string& out, int quality = 90);
// Decodes the bitmap at the start of data (any depth the image cache reads). False when it is
// none.
bool DecodeBmp(const std::string& data, Bitmap& out);
// Box-filtered copy that fits in maxW x maxH, keeping the aspect.
Bitmap Shrink(const Bitmap& src, int32_t maxW, int32_t maxH);

} // namespace kx::render
