/*
 * Turns an image file of a format Qt can read into an uncompressed 24-bit bitmap file. Both entry
 * points go through WriteBitmapOf, which checks the paths, the format and the size, decodes, has
 * Bitmap lay out header and pixels in memory, and writes the result through an AtomicFile. The
 * target is not opened before the whole bitmap is built, so a source that is refused leaves it
 * alone.
 */
#include "surfacer/surfacer.h"

#include <tlos/atomic_file.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace {

void Put16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// A bottom-up 24-bit bitmap; bfSize ends at the picture, as a texture file's block follows it.
std::vector<unsigned char> Bitmap(const QImage& image) {
    const uint32_t w = static_cast<uint32_t>(image.width()), h = static_cast<uint32_t>(image.height());
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 + 3 = 18, rounded down to
    // 16. At the limit of 8192 by 8192 the pixels take 201,326,592 bytes, which still fits 32
    // bits.
    const uint32_t row = (w * 3 + 3) & ~3u;
    const uint32_t pixels = row * h;
    std::vector<unsigned char> b(54 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, 54 + pixels);
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, w);
    Put32(b, 22, h);
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, pixels);
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (uint32_t y = 0; y < h; ++y) {
        const uchar* src = rgb.constScanLine(static_cast<int>(h - 1 - y));
        unsigned char* dst = b.data() + 54 + static_cast<size_t>(y) * row;
        for (uint32_t x = 0; x < w; ++x) {
            // RGB888 holds red first, the bitmap blue first; the padding after the last pixel
            // stays 0 from the vector's construction.
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
    return b;
}

} // namespace

namespace {
int32_t WriteBitmapOf(const char* source, const char* target) {
    if (!source || !target || !*source || !*target)
        return VDSURFACER_ERR_READ;
    QImageReader reader(QString::fromUtf8(source));
    // The file's content decides, so a PNG named .jpg still opens.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return VDSURFACER_ERR_READ;
    const QSize size = reader.size();
    // The header's claim is checked before anything is decoded.
    if (size.isValid() && (size.width() > VDSURFACER_MAX_SIDE || size.height() > VDSURFACER_MAX_SIDE))
        return VDSURFACER_ERR_SIZE;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return VDSURFACER_ERR_READ;
    // Some formats give no size before decoding, which skips the check above; the decoded image is
    // therefore measured again.
    if (image.width() < 1 || image.height() < 1 || image.width() > VDSURFACER_MAX_SIDE ||
        image.height() > VDSURFACER_MAX_SIDE)
        return VDSURFACER_ERR_SIZE;
    const std::vector<unsigned char> bytes = Bitmap(image);
    platform::AtomicFile out{std::string(target)};
    if (!out.ok() || !out.Write(bytes.data(), bytes.size()) || !out.Commit())
        return VDSURFACER_ERR_WRITE;
    return VDSURFACER_OK;
}
} // namespace

int32_t VDSURFACER_CreateTexture(const char* source, const char* target) {
    return WriteBitmapOf(source, target);
}

int32_t VDSURFACER_Jpeg2Bmp(const char* source, const char* target) {
    return WriteBitmapOf(source, target);
}
