/*
 * Converts a bitmap file to PNG through the shared reader and libpng's simplified interface. The
 * picture is encoded wholly in memory and written last, so a refused input or a failed encoding
 * does not touch the target.
 */
#include "kximcnvp/kximcnvp.h"

#include "bmp_read.h"

#include "tlos/atomic_file.h"

#include <string>

#include <png.h>

namespace {

bool EncodePng(const kximcnv::Rgb& in, std::string& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(in.width);
    image.height = png_uint_32(in.height);
    image.format = PNG_FORMAT_RGB;
    const png_int_32 stride = png_int_32(in.width) * 3;
    png_alloc_size_t size = 0;
    // With a null buffer this call writes no picture data and just reports the size needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, in.rows.data(), stride, nullptr))
        return false;
    out.resize(size);
    const bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, in.rows.data(), stride,
                                              nullptr) != 0;
    // The second call sets `size` to the bytes really written, so the string is trimmed to that.
    out.resize(size);
    png_image_free(&image);
    return ok;
}

} // namespace

extern "C" int32_t Kxi_ConvertToPng(const char* bmpPath, const char* pngPath, int32_t option) {
    if (!bmpPath || !pngPath || !*pngPath || option != 0)
        return kKxiPngFailed;
    std::string file, png;
    kximcnv::Rgb picture;
    if (!platform::ReadFile(bmpPath, file) || !kximcnv::DecodeBmp(file, picture) ||
        !EncodePng(picture, png) || !platform::WriteFileAtomic(pngPath, png))
        return kKxiPngFailed;
    return kKxiPngOk;
}
