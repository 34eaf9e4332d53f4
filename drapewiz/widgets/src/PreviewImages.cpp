/*
 * Builds the two preview images of a model file, a BMP block and a PNG with transparency, and fits
 * pictures into boxes for display. PngTrailer ends the PNG with its total length and a mark, and
 * ModelDataLength reads these back to find where the model data stops, so both must agree on the
 * layout. FitIntoBox works out the rectangle that CreateFittedBitmap then draws.
 */
#include "drapewiz/PreviewImages.h"

#include "drapewiz/PageUtils.h"

#include "tlos/atomic_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace drapewiz {

namespace {

constexpr char kTrailerMark[4] = {'P', 'N', 'G', '\0'};

void Put32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t Get32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(in[at + i])) << (8 * i);
    return v;
}

} // namespace

// Greys up to 180 stay fully opaque; above that, alpha falls from 74 at 181 to 0 at pure white.
int MaskAlpha(int grey) {
    return grey > 180 ? 255 - grey : 255;
}

bool MakeAlphaPng(const std::string& colourBmp, const std::string& maskBmp,
                  const std::string& pngPath) {
    QImage colour, mask;
    if (!colour.load(QString::fromStdString(colourBmp)) ||
        !mask.load(QString::fromStdString(maskBmp)))
        return false;
    QImage out = colour.convertToFormat(QImage::Format_ARGB32);
    mask = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // A mask smaller than the colour picture leaves the pixels outside it opaque.
        const auto* m = y < mask.height() ? reinterpret_cast<const QRgb*>(mask.constScanLine(y))
                                          : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            int alpha = 255;
            if (m && x < mask.width())
                alpha = MaskAlpha((qRed(m[x]) + qGreen(m[x]) + qBlue(m[x])) / 3);
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    // Encoding into memory first means that a failed encode leaves pngPath untouched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        return false;
    return platform::WriteFileAtomic(pngPath, std::string_view(png.constData(), png.size()));
}

QImage ResampleThumbnail(const QImage& picture) {
    QImage out = ResampleBitmap(picture, kThumbWidth, kThumbHeight);
    // The block must hold 100 x 63 whatever the capture's shape was.
    if (out.isNull())
        out = picture.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return out;
}

std::string ThumbnailBlock(const QImage& picture) {
    const QImage small = ResampleThumbnail(picture).convertToFormat(QImage::Format_RGB32);
    std::string out(kThumbBlockSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, kThumbBlockSize);
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, kThumbWidth);
    Put32(out, 22, kThumbHeight);
    out[26] = 1;  // planes
    out[28] = 24; // bits per pixel
    // 100 pixels of 3 bytes give 300, a multiple of 4, so the BMP rows need no padding; another
    // width could need it.
    const int rowBytes = kThumbWidth * 3;
    for (int y = 0; y < kThumbHeight; ++y) {
        // A positive BMP height means that rows run from the bottom up, so row 0 of the block
        // takes source row 62.
        const auto* src = reinterpret_cast<const QRgb*>(small.constScanLine(kThumbHeight - 1 - y));
        char* dst = out.data() + 54 + size_t(y) * rowBytes;
        for (int x = 0; x < kThumbWidth; ++x) {
            dst[x * 3] = char(qBlue(src[x]));
            dst[x * 3 + 1] = char(qGreen(src[x]));
            dst[x * 3 + 2] = char(qRed(src[x]));
        }
    }
    return out;
}

// Counts the bytes from bodyOffset on, less a PNG trailer if one is there. With 5000 bytes and a
// stored length of 812, 4188 remain.
size_t ModelDataLength(std::string_view file, size_t bodyOffset) {
    if (bodyOffset >= file.size())
        return 0;
    const size_t length = file.size() - bodyOffset;
    if (length < 12 || std::memcmp(file.data() + file.size() - 4, kTrailerMark, 4) != 0)
        return length;
    const uint32_t trailer = Get32(file, file.size() - 8);
    // A length under 12 or beyond the body is ignored, which also keeps the subtraction from
    // wrapping round.
    return trailer >= 12 && trailer <= length ? length - trailer : length;
}

std::string PngTrailer(std::string_view png, bool hasFeature) {
    std::string out(png);
    const size_t at = out.size();
    out.resize(at + 12);
    Put32(out, at, hasFeature ? 1 : 0);
    // The length counts these 12 closing bytes too: a PNG of 800 bytes stores 812.
    Put32(out, at + 4, uint32_t(png.size() + 12));
    std::memcpy(out.data() + at + 8, kTrailerMark, 4);
    return out;
}

// Keeps the source's shape and may overrun the box on one side. In a 100 x 100 box, 200 x 100 and
// 100 x 140 keep their size, while 100 x 200, over 1.5 times too tall, becomes 50 x 100 with x at
// 25.
FittedRect FitIntoBox(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight) {
    const int sw = std::max(sourceWidth, 1), sh = std::max(sourceHeight, 1);
    const int bw = std::max(boxWidth, 1), bh = std::max(boxHeight, 1);
    const double a = double(sw) / bw, b = double(sh) / bh;
    FittedRect r;
    if (a == b) {
        r.width = bw;
        r.height = bh;
    } else if (a > b || b > 1.5 * a) {
        r.height = bh;
        r.width = bh * sw / sh;
        if (b > a)
            r.x = (bw - r.width) / 2;
    } else {
        r.width = bw;
        r.height = bw * sh / sw;
    }
    return r;
}

QImage CreateFittedBitmap(const QImage& picture, int boxWidth, int boxHeight, bool smooth) {
    if (picture.isNull())
        return {};
    const FittedRect r = FitIntoBox(picture.width(), picture.height(), boxWidth, boxHeight);
    // The smooth result has the fitted size; the plain one has the box's size, with any overrun
    // cut off and any gap left white.
    if (smooth) {
        QImage out = ResampleBitmap(picture, r.width, r.height);
        // The resampler only scales both ways alike; a mixed stretch is drawn plainly.
        return out.isNull() ? picture.scaled(r.width, r.height) : out;
    }
    QImage out(std::max(boxWidth, 1), std::max(boxHeight, 1), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QRect(r.x, r.y, r.width, r.height), picture);
    return out;
}

} // namespace drapewiz
