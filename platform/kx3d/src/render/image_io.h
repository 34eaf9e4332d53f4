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

// Unwritable: a name with an extension of no format written here (GIF, PPM and every other),
// refused rather than given bytes of another format.
enum class ImageFormat { Bmp, Png, Jpeg, Tiff, Unwritable };
// By extension: ".bmp", ".dib", ".png", ".jpg", ".jpeg", ".jpe", ".tif", ".tiff" (any case);
// BMP for a name without one or with ".tmp"; Unwritable for any other.
ImageFormat FormatOfPath(const std::string& path);

// Encodes w x h BGRA pixels (top row first, rows of stride bytes); false for Unwritable.
bool EncodeImage(ImageFormat f, const uint8_t* bgra, int32_t w, int32_t h, size_t stride,
                 std::string& out, int quality = 90);
// Decodes the bitmap at the start of data (any depth the image cache reads). False when it is
// none.
bool DecodeBmp(const std::string& data, Bitmap& out);
// Box-filtered copy that fits in maxW x maxH, keeping the aspect.
Bitmap Shrink(const Bitmap& src, int32_t maxW, int32_t maxH);

} // namespace kx::render
