// The underlay picture of a drawing: a device-independent bitmap placed at a world position
// and scale, drawn beneath the primitives for tracing. The document owns one; it is empty while
// it holds no working rows. The working rows are stored PackBits-packed in the archive.
#pragma once

#include "polyplug/geometry.h"

#include <classlib/object.h>

#include <QRect>
#include <QRgb>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace polyplug {

class mdViewport;

// The 40-byte bitmap information header as bitmap files hold it.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// Pixel rectangles: left, top, right, bottom.
struct PixelRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class mdRaster : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdRaster() = default;

    // Record version 2 with packed rows; version-1 records carry the source rows too.
    void Serialize(classlib::CArchive& ar) override;

    void Release();
    // Takes over a bitmap whose rows follow the colour table in memory; false for the core
    // header, RLE and bit-field bitmaps.
    bool LoadFromDib(const BitmapInfoHeader* header, const void* colorTable);
    // Shades of one colour; palette images recolour the palette, 24-bit images the pixels.
    void Tint(std::uint32_t color, bool whiten);
    bool DrawClipped(const mdViewport& vp, QPainter* dc, const mdRect& visible);
    mdRect GetWorldBounds() const;
    // The header and its colour table (40 + 4 × colorCount bytes) from the members.
    bool BuildBitmapInfo();
    mdRect PixelRectToWorld(const PixelRect& r) const;
    PixelRect WorldRectToPixel(const mdRect& r) const;
    QRect WorldRectToLogical(const mdViewport& vp, const mdRect& r) const;
    bool HasRows() const { return !bits.empty(); }

    std::uint16_t bitCount = 0;
    std::uint16_t unitCode = 0;
    double resolutionX = 0.0;
    double resolutionY = 0.0;
    std::uint32_t colorCount = 0;
    BitmapInfoHeader header;
    bool hasHeader = false;
    std::vector<std::uint8_t> colorTable; // 4 bytes an entry: blue, green, red, 0
    // The source rows' size survives the archive; their content does not.
    std::uint32_t sourceSize = 0;
    std::vector<std::uint8_t> sourceBits;
    PixelRect sourceRect;
    std::vector<std::uint8_t> bits;
    PixelRect pixelRect;
    mdPoint origin;
    double scale = 0.0;
    double pixelsPerCmX = 0.0;
    double pixelsPerCmY = 0.0;
    std::uint16_t paletteVersion = 0;
    std::vector<std::uint8_t> palette; // 4 bytes an entry: red, green, blue, flags

private:
    double PixelsPerCm(double value) const;
};

// The larger left, smaller right, smaller top, larger bottom; false when empty.
bool IntersectWorldRects(const mdRect& a, const mdRect& b, mdRect& out);
int GetDibColorCount(const BitmapInfoHeader& h);
// 256 entries for true-colour images (a 6×6×6 cube and black), else the colour table.
std::vector<QRgb> CreateRasterPalette(const BitmapInfoHeader& h, const std::uint8_t* colorTable);
std::uint32_t DibImageSize(int bitCount, int width, int height);
void CopyRowsReversed(std::uint8_t* dest, const std::uint8_t* src, std::uint32_t size,
                      std::uint32_t rowBytes);
bool CompareLightnessDescending(int a, int b);
std::string PackBitsEncode(const std::uint8_t* data, std::size_t n);
std::size_t PackBitsLength(const std::uint8_t* data, std::size_t n);
// Expands at most `outSize` bytes; answers how many were written.
std::size_t PackBitsDecode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                           std::size_t outSize);

} // namespace polyplug
