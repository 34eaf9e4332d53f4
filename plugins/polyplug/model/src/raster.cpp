/*
 * Turns a device-independent bitmap into a picture placed in world coordinates, then draws,
 * recolours and archives it. Loading flips the rows to top first and fills the palette, resolution
 * and pixel rectangle. Drawing, tinting and saving work from those, on the working rows rather
 * than the source copy. The bitmap header and blue-first colour table are derived from the palette
 * and pixel rectangle, so a change to either has to be followed by a rebuild. World y grows upward
 * while pixel rows run downward, and the coordinate conversions handle that flip. Rows are
 * archived with a PackBits run-length coding whose encoder and length counter share one routine.
 */
#include "polyplug/raster.h"

#include "archive_util.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

// Schema 1 has to agree with the number Serialize passes to CheckSchema. Layout changes inside the
// record are told apart by the version field that Serialize writes first, not by this number.
const classlib::CRuntimeClass mdRaster::runtimeClass = classlib::CRuntimeClass::Make<mdRaster>(
    "mdRaster", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which round up to 4
// words, or 16 bytes a row. The products are formed in 64 bits and narrowed only on return. Signs
// are dropped, so a negative height gives the same size.
std::uint32_t DibImageSize(int bitCount, int width, int height) {
    const std::uint64_t rowWords = (std::uint64_t(std::abs(width)) * bitCount + 31) / 32;
    return static_cast<std::uint32_t>(std::uint64_t(std::abs(height)) * 4 * rowWords);
}

// Turns bottom-up rows into top-down ones or back. With size 12 and rowBytes 4, source row 0 lands
// at offset 8. The buffers must not overlap, and bytes past the last whole row are not copied.
void CopyRowsReversed(std::uint8_t* dest, const std::uint8_t* src, std::uint32_t size,
                      std::uint32_t rowBytes) {
    if (rowBytes == 0)
        return;
    const std::uint32_t rows = size / rowBytes;
    for (std::uint32_t r = 0; r < rows; ++r)
        std::memcpy(dest + std::size_t(rows - 1 - r) * rowBytes, src + std::size_t(r) * rowBytes,
                    rowBytes);
}

// The comparison is strict, as a sort predicate must be: equal values count as equivalent, so the
// stable sort in Tint keeps them in index order.
bool CompareLightnessDescending(int a, int b) {
    return a > b;
}

// A nonzero biClrUsed wins over the bit depth. Depths above 8 bits without it give 0, which
// CreateRasterPalette takes as the signal to build its fixed colours.
int GetDibColorCount(const BitmapInfoHeader& h) {
    if (h.biClrUsed)
        return static_cast<int>(h.biClrUsed & 0xFFFF);
    switch (h.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The table holds four bytes an entry, blue first, and must cover every entry GetDibColorCount
// reports. A header size other than 40 gives an empty palette.
std::vector<QRgb> CreateRasterPalette(const BitmapInfoHeader& h, const std::uint8_t* table) {
    std::vector<QRgb> out;
    if (h.biSize != 40)
        return out;
    const int n = GetDibColorCount(h);
    if (n > 0) {
        for (int i = 0; i < n; ++i)
            out.push_back(qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]));
        return out;
    }
    // Without a table, the first 216 entries form a cube of six levels per channel, and the other
    // 40 stay black. Red varies fastest, then blue, then green: index 5 is pure red, index 30 pure
    // blue and index 180 pure green.
    static const int levels[6] = {0, 51, 102, 153, 204, 255};
    out.assign(256, qRgb(0, 0, 0));
    for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
            for (int r = 0; r < 6; ++r)
                out[static_cast<std::size_t>(r + 6 * b + 36 * g)] =
                    qRgb(levels[r], levels[g], levels[b]);
    return out;
}

// Expects left <= right and bottom <= top, since top is the larger y; that is why the top takes
// the minimum and the bottom the maximum.
bool IntersectWorldRects(const mdRect& a, const mdRect& b, mdRect& out) {
    out.left = std::max(a.left, b.left);
    out.right = std::min(a.right, b.right);
    out.top = std::min(a.top, b.top);
    out.bottom = std::max(a.bottom, b.bottom);
    // Rectangles that merely touch still count as meeting and give a result of zero width or
    // height. Only a real gap resets the output and returns false.
    if (out.left > out.right || out.bottom > out.top) {
        out = mdRect();
        return false;
    }
    return true;
}

namespace {
// Receives the packets that Pack decides on. With a null string it only adds up their length, so
// measuring and encoding cannot disagree.
class PackWriter {
public:
    explicit PackWriter(std::string* out) : out_(out) {}
    // The control byte is 1 - n: a run of 2 is stored as -1 and one of 128 as -127. A run of 1
    // gives 0, which the decoder reads as a one-byte literal with the same result.
    void Run(std::uint8_t b, int n) {
        length_ += 2;
        if (out_) {
            out_->push_back(static_cast<char>(1 - n));
            out_->push_back(static_cast<char>(b));
        }
    }
    // The control byte is n - 1, so n must stay within 1 to 128 for it to remain non-negative as a
    // signed byte.
    void Literal(const std::uint8_t* p, int n) {
        length_ += 1 + std::size_t(n);
        if (out_) {
            out_->push_back(static_cast<char>(n - 1));
            out_->append(reinterpret_cast<const char*>(p), std::size_t(n));
        }
    }
    std::size_t length_ = 0;

private:
    std::string* out_;
};

// At most one of pending (unwritten literal bytes from literalStart) and run (length of the
// current repeat) is nonzero after each step. The input A A B becomes -1 A, then 0 B. Empty input
// writes nothing.
void Pack(const std::uint8_t* data, std::size_t n, PackWriter& w) {
    std::size_t literalStart = 0;
    int pending = 0, run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = data[i];
        if (i > 0 && b == data[i - 1]) {
            if (run > 0) {
                // The longest run is written out and the current byte begins the next one. 129
                // equal bytes thus become a run of 128 followed by a run of 1.
                if (run == 128) {
                    w.Run(b, 128);
                    run = 1;
                } else {
                    ++run;
                }
            } else {
                // The last pending byte is the first of the new run, so it is left out of the
                // literal. If it was the only one pending, there is no literal to write.
                if (pending > 1)
                    w.Literal(data + literalStart, pending - 1);
                run = 2;
            }
            pending = 0;
        } else {
            if (run > 0) {
                w.Run(data[i - 1], run);
                run = 0;
            }
            // A literal also holds at most 128 bytes, so a full one is written before the current
            // byte starts another.
            if (pending == 128) {
                w.Literal(data + literalStart, pending);
                pending = 0;
            }
            if (pending == 0)
                literalStart = i;
            ++pending;
        }
    }
    if (run > 0)
        w.Run(data[n - 1], run);
    if (pending > 0)
        w.Literal(data + literalStart, pending);
}
} // namespace

std::string PackBitsEncode(const std::uint8_t* data, std::size_t n) {
    std::string out;
    PackWriter w(&out);
    Pack(data, n, w);
    return out;
}

std::size_t PackBitsLength(const std::uint8_t* data, std::size_t n) {
    PackWriter w(nullptr);
    Pack(data, n, w);
    return w.length_;
}

// Stops when either buffer is used up and returns the number of bytes written, which may be less
// than outSize.
std::size_t PackBitsDecode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                           std::size_t outSize) {
    std::size_t i = 0, o = 0;
    while (i < inSize && o < outSize) {
        const int c = static_cast<std::int8_t>(in[i++]);
        if (c >= 0) {
            // A literal cut off by the end of the input is shortened to what is there. The input
            // advances by n even when the output has room for less.
            const std::size_t n = std::min<std::size_t>(std::size_t(c) + 1, inSize - i);
            const std::size_t take = std::min(n, outSize - o);
            std::memcpy(out + o, in + i, take);
            i += n;
            o += take;
        } else {
            if (i >= inSize)
                break;
            const std::size_t n = std::size_t(1 - c);
            const std::size_t take = std::min(n, outSize - o);
            std::memset(out + o, in[i++], take);
            o += take;
        }
    }
    return o;
}

// Codes 1 and 2 count in hundreds of pixels per inch: 3 gives 3000 / 25.4, about 118.11 per cm,
// which is 300 per inch. Code 3 counts in hundreds per cm, and code 1000 is already per cm. An
// unknown code gives 0, and DrawClipped declines to draw at that resolution.
double mdRaster::PixelsPerCm(double value) const {
    switch (unitCode) {
    case 1:
    case 2:
        return value * 1000.0 / 25.4;
    case 3:
        return value * 100.0;
    case 1000:
        return value;
    default:
        return 0.0;
    }
}

void mdRaster::Release() {
    *this = mdRaster();
}

// The table pointer must lead to the colour entries with the pixel rows directly behind them. The
// checks come before the first assignment, so a refused bitmap leaves the object as it was.
bool mdRaster::LoadFromDib(const BitmapInfoHeader* h, const void* table) {
    if (!h || h->biSize < 16 || h->biCompression == 1 || h->biCompression == 2 ||
        h->biCompression == 3)
        return false;
    const int width = h->biWidth, height = h->biHeight;
    // A negative height marks a top-down bitmap. It is refused, because the row copy below assumes
    // the bottom row comes first.
    if (width <= 0 || height <= 0)
        return false;
    switch (h->biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    bitCount = h->biBitCount;
    // Both resolutions must be present, or both are replaced by 3 in unit 2, about 118.11 pixels
    // per cm. A stored 11811 per metre becomes 118.11 in unit 1000.
    if (h->biXPelsPerMeter && h->biYPelsPerMeter) {
        unitCode = 1000;
        resolutionX = h->biXPelsPerMeter / 100.0;
        resolutionY = h->biYPelsPerMeter / 100.0;
    } else {
        unitCode = 2;
        resolutionX = resolutionY = 3;
    }
    const auto* colors = static_cast<const std::uint8_t*>(table);
    std::uint32_t n = 0;
    colorCount = bitCount <= 8 ? (1u << bitCount) : 0;
    palette.clear();
    if (colorCount) {
        // n is the number of entries present in the input, while the palette is always filled out
        // to the full depth. An 8-bit bitmap with biClrUsed 16 gets 256 entries, the last 240
        // black, and its rows start 64 bytes into the table.
        n = h->biClrUsed ? std::min(h->biClrUsed, colorCount) : colorCount;
        paletteVersion = 0x300;
        palette.assign(std::size_t(colorCount) * 4, 0);
        for (std::uint32_t i = 0; i < n; ++i) {
            // The palette keeps red first, the reverse of the bitmap's order; BuildBitmapInfo
            // swaps it back.
            palette[4 * i] = colors[4 * i + 2];
            palette[4 * i + 1] = colors[4 * i + 1];
            palette[4 * i + 2] = colors[4 * i];
        }
    }
    const std::uint32_t size = DibImageSize(bitCount, width, height);
    sourceSize = size;
    sourceBits.assign(size, 0);
    CopyRowsReversed(sourceBits.data(), colors + std::size_t(n) * 4, size,
                     size / static_cast<std::uint32_t>(height));
    origin = {};
    scale = 1;
    // The conversion reads unitCode, so it has to follow the choice of unit above.
    pixelsPerCmX = PixelsPerCm(resolutionX);
    pixelsPerCmY = PixelsPerCm(resolutionY);
    sourceRect = pixelRect = {0, 0, width, height};
    // The working rows are a separate copy, so tinting a 24-bit picture leaves sourceBits
    // unchanged.
    bits = sourceBits;
    return BuildBitmapInfo();
}

// Rebuilds the header and colour table from pixelRect, bitCount, the resolution and the palette,
// so these must be set first. Per-cm values become per-metre ones and are cut to whole numbers.
bool mdRaster::BuildBitmapInfo() {
    header = BitmapInfoHeader();
    header.biWidth = std::abs(pixelRect.left - pixelRect.right);
    header.biHeight = std::abs(pixelRect.bottom - pixelRect.top);
    header.biBitCount = bitCount;
    header.biXPelsPerMeter = static_cast<std::int32_t>(PixelsPerCm(resolutionX) * 100);
    header.biYPelsPerMeter = static_cast<std::int32_t>(PixelsPerCm(resolutionY) * 100);
    header.biClrUsed = header.biClrImportant = colorCount;
    colorTable.assign(std::size_t(colorCount) * 4, 0);
    // A palette shorter than colorCount leaves the remaining entries black instead of being read
    // past its end.
    for (std::size_t i = 0; i < colorCount && 4 * i + 2 < palette.size(); ++i) {
        colorTable[4 * i] = palette[4 * i + 2];
        colorTable[4 * i + 1] = palette[4 * i + 1];
        colorTable[4 * i + 2] = palette[4 * i];
    }
    hasHeader = true;
    return true;
}

// World units are thousandths of a centimetre times scale. At 100 pixels per cm, scale 1 and
// origin 0, pixel x 100 maps to 1000. In a picture 200 rows high, row 0 maps to y 2000 and row 200
// to y 0.
mdRect mdRaster::PixelRectToWorld(const PixelRect& r) const {
    const double hp = std::abs(pixelRect.top - pixelRect.bottom);
    auto wx = [&](double px) { return px / pixelsPerCmX * scale * 1000 + origin.x; };
    auto wy = [&](double py) { return (hp - py) / pixelsPerCmY * scale * 1000 + origin.y; };
    // Pixel rows run downward: the rectangle's top row is the larger world y.
    return mdRect(wx(r.left), wy(r.bottom), wx(r.right), wy(r.top));
}

// Inverse of PixelRectToWorld, so scale must not be 0. Results are cut toward zero and not clamped
// to the picture; DrawClipped widens and clamps them.
PixelRect mdRaster::WorldRectToPixel(const mdRect& r) const {
    const double hp = std::abs(pixelRect.top - pixelRect.bottom);
    auto px = [&](double x) {
        return static_cast<std::int32_t>((x - origin.x) / scale / 1000 * pixelsPerCmX);
    };
    auto py = [&](double y) {
        return static_cast<std::int32_t>(hp - (y - origin.y) / scale / 1000 * pixelsPerCmY);
    };
    return {px(r.left), py(r.top), px(r.right), py(r.bottom)};
}

// Logical y still points upward here, so the rectangle starts at the world bottom. DrawClipped
// then applies the painter's transform to it.
QRect mdRaster::WorldRectToLogical(const mdViewport& vp, const mdRect& r) const {
    const int l = static_cast<int>((r.left - vp.m_originX) / vp.m_scale);
    const int t = static_cast<int>((r.top - vp.m_originY) / vp.m_scale);
    const int rr = static_cast<int>((r.right - vp.m_originX) / vp.m_scale);
    const int b = static_cast<int>((r.bottom - vp.m_originY) / vp.m_scale);
    // Sides as mapped: the width and height are the differences, as the destination of a
    // stretched copy takes them.
    return QRect(l, b, rr - l, t - b);
}

mdRect mdRaster::GetWorldBounds() const {
    mdRect r = PixelRectToWorld(pixelRect);
    r.Normalize();
    return r;
}

namespace {
// The working rows as an image, top row first.
QImage RowsImage(const mdRaster& r) {
    const int w = std::abs(r.pixelRect.right - r.pixelRect.left);
    const int h = std::abs(r.pixelRect.bottom - r.pixelRect.top);
    const std::uint32_t size = DibImageSize(r.bitCount, w, h);
    // An empty picture, or fewer rows than the size calls for, gives a null image, which
    // DrawClipped turns into false.
    if (w == 0 || h == 0 || r.bits.size() < size)
        return {};
    const int stride = static_cast<int>(size / static_cast<std::uint32_t>(h));
    const std::vector<QRgb> colors = CreateRasterPalette(r.header, r.colorTable.data());
    const uchar* data = r.bits.data();
    switch (r.bitCount) {
    case 1: {
        QImage img(data, w, h, stride, QImage::Format_Mono);
        img.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
        // The image built on r.bits only borrows that memory. The copy owns its pixels and stays
        // valid when the rows change.
        return img.copy();
    }
    case 4: {
        // Four-bit pixels are widened to one byte each. The high half of a byte is the left pixel:
        // x = 5 reads the low half of byte 2.
        QImage img(w, h, QImage::Format_Indexed8);
        img.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uchar b = data[y * stride + x / 2];
                img.scanLine(y)[x] = (x & 1) ? (b & 0x0F) : (b >> 4);
            }
        return img;
    }
    case 8: {
        QImage img(data, w, h, stride, QImage::Format_Indexed8);
        img.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
        return img.copy();
    }
    case 16:
        return QImage(data, w, h, stride, QImage::Format_RGB555).copy();
    case 24:
        // The rows store blue first, which is the byte order this format names.
        return QImage(data, w, h, stride, QImage::Format_BGR888).copy();
    case 32:
        return QImage(data, w, h, stride, QImage::Format_RGB32).copy();
    default:
        return {};
    }
}
} // namespace

// Draws only the part of the picture that meets the visible rectangle. Returns false when nothing
// was drawn, including when the two don't meet.
bool mdRaster::DrawClipped(const mdViewport& vp, QPainter* dc, const mdRect& visible) {
    if (bits.empty() || !dc || scale == 0 || pixelsPerCmX == 0 || pixelsPerCmY == 0)
        return false;
    mdRect shown;
    mdRect vis = visible;
    vis.Normalize();
    if (!IntersectWorldRects(PixelRectToWorld(pixelRect), vis, shown))
        return false;
    PixelRect p = WorldRectToPixel(shown);
    // The margin of 10 pixels covers fractions lost in the conversion, and clamping keeps it
    // inside the picture: columns 50 to 80 become 40 to 90. The same rectangle serves as source
    // and destination, so the margin doesn't shift or stretch the picture.
    p.left = std::max(0, p.left - 10);
    p.top = std::max(0, p.top - 10);
    p.right = std::min(pixelRect.right, p.right + 10);
    p.bottom = std::min(pixelRect.bottom, p.bottom + 10);
    if (p.right <= p.left || p.bottom <= p.top)
        return false;
    if (!hasHeader && !BuildBitmapInfo())
        return false;
    const QImage image = RowsImage(*this);
    if (image.isNull())
        return false;
    const QRect logical = WorldRectToLogical(vp, PixelRectToWorld(p));
    // The rows are drawn upright on the screen: map the logical corners to the device and
    // draw without the view's upward mapping.
    const QRectF device = dc->transform().mapRect(QRectF(logical)).normalized();
    // The device rectangle has to be computed before this reset, since it depends on the transform
    // being dropped. Save and restore give the caller's transform back.
    dc->save();
    dc->resetTransform();
    dc->drawImage(device, image, QRectF(p.left, p.top, p.right - p.left, p.bottom - p.top));
    dc->restore();
    return true;
}

// Recolours the picture in shades of one colour, keeping its hue and saturation and varying only
// the lightness. Depths up to 8 bits change the palette and leave the rows alone, 24-bit pictures
// have their rows rewritten, and 16 and 32 bits are left unchanged.
void mdRaster::Tint(std::uint32_t color, bool whiten) {
    if (bits.empty())
        return;
    // Holding Ctrl turns whitening on even when the caller passed false.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
        whiten = true;
    HlsColor hls;
    RgbToHls(color, hls);
    const int L = hls.lightness;
    // Maps channel sums linearly: the darkest sum m gets the colour's own lightness L, and 765,
    // pure white, gets 240. With L = 120 and m = 165, a sum of 465 gives 120 + 300 * 120 / 600 =
    // 180.
    auto shade = [&](int sum, int m) { return L + (sum - m) * (240 - L) / (765 - m); };
    if (bitCount <= 8) {
        if (colorCount == 0 || palette.size() < std::size_t(colorCount) * 4)
            return;
        int m = 765;
        for (std::uint32_t i = 0; i < colorCount; ++i)
            m = std::min(m, palette[4 * i] + palette[4 * i + 1] + palette[4 * i + 2]);
        // An all-white palette would make the divisor 765 - m zero in shade.
        if (m == 765)
            return;
        std::vector<int> lightness(colorCount);
        for (std::uint32_t i = 0; i < colorCount; ++i) {
            const int s = palette[4 * i] + palette[4 * i + 1] + palette[4 * i + 2];
            lightness[i] = shade(s, m);
            const std::uint32_t c = HlsToRgb(hls.hue, lightness[i], hls.saturation);
            // The colour value carries red in its low byte, matching the red-first palette. The
            // 24-bit branch writes the same channels in reverse because its rows are blue first.
            palette[4 * i] = c & 0xFF;
            palette[4 * i + 1] = (c >> 8) & 0xFF;
            palette[4 * i + 2] = (c >> 16) & 0xFF;
        }
        if (bitCount == 8 && whiten) {
            std::vector<std::uint32_t> order(colorCount);
            std::iota(order.begin(), order.end(), 0u);
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return CompareLightnessDescending(lightness[a], lightness[b]);
            });
            // Whitens the lightest twentieth of the entries, however many pixels use them: 12 out
            // of 256.
            const auto whiteCount = static_cast<std::uint32_t>(colorCount * 0.05);
            for (std::uint32_t i = 0; i < whiteCount; ++i)
                for (int k = 0; k < 3; ++k)
                    palette[4 * order[i] + std::uint32_t(k)] = 255;
        }
    } else if (bitCount == 24) {
        const int w = std::abs(pixelRect.right - pixelRect.left);
        const int h = std::abs(pixelRect.bottom - pixelRect.top);
        const std::uint32_t size = DibImageSize(24, w, h);
        if (bits.size() < size || h == 0)
            return;
        const std::uint32_t stride = size / std::uint32_t(h);
        // The darkest sum must be known before any pixel is changed, hence two passes over the
        // rows.
        int m = 765;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* px = &bits[y * stride + 3 * std::uint32_t(x)];
                m = std::min(m, px[0] + px[1] + px[2]);
            }
        if (m == 765)
            return;
        // Here whitening goes by brightness, not by count: with m = 165 the limit is 165 + 570 =
        // 735, and pixels with a larger sum turn white.
        const int t = m + static_cast<int>(0.95 * (765 - m));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* px = &bits[y * stride + 3 * std::uint32_t(x)];
                const int s = px[0] + px[1] + px[2];
                if (whiten && s > t) {
                    px[0] = px[1] = px[2] = 255;
                    continue;
                }
                const std::uint32_t c = HlsToRgb(hls.hue, shade(s, m), hls.saturation);
                px[0] = (c >> 16) & 0xFF;
                px[1] = (c >> 8) & 0xFF;
                px[2] = c & 0xFF;
            }
    } else {
        return;
    }
    // Drawing takes its colours from colorTable, so without this rebuild a tinted palette would
    // not show.
    BuildBitmapInfo();
}

// Storing and loading must handle the fields in the same order. The two leading numbers written
// are the record version, 2, and the row encoding, 1 for packed rows.
void mdRaster::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (!hasHeader)
            BuildBitmapInfo();
        ar << std::int32_t(2) << std::int32_t(1) << bitCount << unitCode << resolutionX
           << resolutionY << colorCount << header.biSize << header.biWidth << header.biHeight
           << header.biPlanes << header.biBitCount << header.biCompression << header.biSizeImage
           << header.biXPelsPerMeter << header.biYPelsPerMeter << header.biClrUsed
           << header.biClrImportant;
        ar.Write(colorTable.data(), std::size_t(colorCount) * 4);
        // Version 2 records the size of the source rows but not the rows themselves. After loading
        // one, sourceBits is empty even though sourceSize may not be 0.
        ar << sourceSize << sourceRect.left << sourceRect.top << sourceRect.right
           << sourceRect.bottom << static_cast<std::uint32_t>(bits.size());
        const std::string packed = PackBitsEncode(bits.data(), bits.size());
        ar << static_cast<std::uint32_t>(packed.size());
        ar.Write(packed.data(), packed.size());
        ar << pixelRect.left << pixelRect.top << pixelRect.right << pixelRect.bottom << origin.x
           << origin.y << scale << pixelsPerCmX << pixelsPerCmY;
        if (colorCount > 0) {
            ar << paletteVersion << static_cast<std::uint16_t>(colorCount);
            ar.Write(palette.data(), std::size_t(colorCount) * 4);
        }
        return;
    }
    detail::CheckSchema(ar, 1, "mdRaster");
    // Checks a length read from the record against the bytes left before memory is reserved for
    // it, so a damaged count ends in an exception.
    auto need = [&](std::uint64_t n, const char* what) {
        if (n > ar.Remaining())
            throw CArchiveException(CArchiveException::endOfFile, what);
    };
    // Everything is read into a local object and moved over at the end. An exception part way
    // leaves the current picture as it was.
    mdRaster r;
    std::int32_t version, encoding;
    ar >> version >> encoding;
    if (encoding != 0 && encoding != 1)
        throw CArchiveException(CArchiveException::badSchema, "unknown row encoding");
    ar >> r.bitCount >> r.unitCode >> r.resolutionX >> r.resolutionY >> r.colorCount;
    ar >> r.header.biSize >> r.header.biWidth >> r.header.biHeight >> r.header.biPlanes >>
        r.header.biBitCount >> r.header.biCompression >> r.header.biSizeImage >>
        r.header.biXPelsPerMeter >> r.header.biYPelsPerMeter >> r.header.biClrUsed >>
        r.header.biClrImportant;
    need(std::uint64_t(r.colorCount) * 4, "colour table past the record");
    r.colorTable.resize(std::size_t(r.colorCount) * 4);
    ar.Read(r.colorTable.data(), r.colorTable.size());
    r.hasHeader = true;
    ar >> r.sourceSize;
    if (version < 2) {
        need(r.sourceSize, "source rows past the record");
        r.sourceBits.resize(r.sourceSize);
        ar.Read(r.sourceBits.data(), r.sourceSize);
    } else {
        r.sourceBits.clear();
    }
    ar >> r.sourceRect.left >> r.sourceRect.top >> r.sourceRect.right >> r.sourceRect.bottom;
    std::uint32_t bitsSize;
    ar >> bitsSize;
    if (encoding == 0) {
        need(bitsSize, "rows past the record");
        r.bits.resize(bitsSize);
        ar.Read(r.bits.data(), bitsSize);
    } else {
        std::uint32_t packedLength;
        ar >> packedLength;
        need(packedLength, "packed rows past the record");
        // Two packed bytes expand to at most 128: a size beyond that is damage, not memory
        // to reserve.
        if (std::uint64_t(bitsSize) > std::uint64_t(packedLength) * 64 + 128)
            throw CArchiveException(CArchiveException::endOfFile, "rows larger than packed");
        std::vector<std::uint8_t> packed(packedLength);
        ar.Read(packed.data(), packedLength);
        // The rows are zeroed first, so packed data that ends early leaves the rest at 0.
        r.bits.assign(bitsSize, 0);
        PackBitsDecode(packed.data(), packed.size(), r.bits.data(), r.bits.size());
    }
    ar >> r.pixelRect.left >> r.pixelRect.top >> r.pixelRect.right >> r.pixelRect.bottom >>
        r.origin.x >> r.origin.y >> r.scale >> r.pixelsPerCmX >> r.pixelsPerCmY;
    if (r.colorCount > 0) {
        std::uint16_t entries;
        // The stored entry count is read only to move past it; colorCount decides how much palette
        // follows.
        ar >> r.paletteVersion >> entries;
        need(std::uint64_t(r.colorCount) * 4, "palette past the record");
        r.palette.resize(std::size_t(r.colorCount) * 4);
        ar.Read(r.palette.data(), r.palette.size());
    }
    *this = std::move(r);
}

} // namespace polyplug
