// The scene converter's own device-independent bitmap: the texture writer reads every texture
// image with it and asks for the size and for each pixel's colour. Windows bitmap files: 14-byte
// file header, 40-byte information header, colour table, rows bottom up padded to 4 bytes.
//
// The header (with the colour table) and the bits live in blocks the object owns, in memory
// handed over by the caller, or in a file mapped into memory. A device context is a QPainter;
// devices here never have a hardware palette, so a palette is the list of colours it names.
#pragma once

#include "classlib/object.h"

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace sceneconv {

class CDib : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Storing writes the bitmap file, loading reads one.
    void Serialize(classlib::CArchive& ar) override;

    CDib() = default;
    // A header of that size, 1 plane, no compression, a zeroed colour table and no bits yet.
    CDib(int width, int height, int bitCount);
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Detaches a mapped file, releases header and bits by their ownership, forgets the palette.
    void Clear();
    // (width, height), (0, 0) without a header.
    std::pair<int, int> Size() const;
    // False on any failure, without a message.
    bool LoadFromFile(std::FILE* file);
    bool LoadFromFile(const std::string& path);
    // As LoadFromFile, the bits in a section of their own; a compressed header is refused. A
    // failure shows "ReadSection error".
    bool ReadSection(std::FILE* file, QPainter* dc);
    // File header, header with colour table, bits; "write error" shown on a failure.
    bool SaveToFile(std::FILE* file) const;
    bool SaveToFile(const std::string& path) const;
    // Takes over a packed bitmap (header, colour table, bits) in memory. With `owned` the object
    // frees it: with free() when `global`, with delete[] otherwise.
    bool AttachMemory(uint8_t* header, bool owned, bool global);
    // Attaches to an existing bitmap file mapped for reading and writing.
    bool MapFromFile(const std::string& path, bool share);
    // Writes the bitmap into a new file and attaches to that file's mapping.
    bool SaveToMappedFile(const std::string& path);
    // The entries of the palette realised, 0 without one.
    int SelectPaletteInto(QPainter* dc, bool background);
    // The whole picture stretched into the rectangle; false without a header.
    bool StretchTo(QPainter& dc, int x, int y, int width, int height);
    // Bits of the header's size for a header that has none yet.
    bool MakeSection(QPainter* dc);
    // The palette from the colour table; false without one.
    bool BuildPalette();
    // A halftone palette, for a bitmap without a colour table only.
    bool UseHalftonePalette(QPainter* dc);
    // The picture as a device bitmap; null without bits or for a depth it cannot show.
    QImage MakeDeviceBitmap(QPainter* dc) const;
    // 4- and 8-bit bitmaps not in a section: run-length form with `compress`, plain rows without.
    bool Recompress(QPainter* dc, bool compress);
    // 0x00RRGGBB of the pixel, y counting from the top; 0 outside the image or for other depths.
    uint32_t PixelAt(int x, int y) const;

    // The client area of a window as a 24-bit bitmap file; "DC Not Found" without a window.
    static bool SaveWindowArea(QWidget* window, const std::string& path);
    // A device bitmap as a packed bitmap (header, bits) of that compression: 0 plain, 1 RLE8 and
    // 2 RLE4 of an 8- or 4-bit picture; bit fields (3) and others are refused (empty result).
    static std::vector<uint8_t> PackDeviceBitmap(const QImage& image, int bitCount,
                                                 uint32_t compression);

    // For writers of test images and of the colour table.
    uint8_t* Bits() { return bits_; }
    const uint8_t* Header() const { return header_; }
    void SetColour(int index, uint8_t r, uint8_t g, uint8_t b);
    int RowSize() const;
    int BitCount() const;
    uint32_t Compression() const;
    uint32_t ImageSize() const { return imageSize_; }
    int ColourEntries() const { return colourEntries_; }
    bool InSection() const { return section_; }
    bool Mapped() const { return view_ != nullptr; }
    const std::vector<QRgb>& Palette() const { return palette_; }

    // Fill or take exactly n bytes; false when they are not there.
    using Reader = std::function<bool(void*, std::size_t)>;
    using Writer = std::function<bool(const void*, std::size_t)>;

private:
    enum Ownership { notOwned = 0, ownedBlock = 1, ownedGlobal = 2 };

    // Entries from the header's used colours or the bit count; image size from the header, or
    // rows times height when the header gives none.
    void Measure();
    bool Load(const Reader& read, bool section);
    bool Save(const Writer& write) const;
    // Plain rows of the bits, run-length bits decoded; false without bits.
    bool PlainRows(std::vector<uint8_t>& out) const;

    uint8_t* header_ = nullptr; // information header, then the colour table
    int headerOwnership_ = notOwned;
    uint8_t* bits_ = nullptr;
    int bitsOwnership_ = notOwned;
    uint32_t imageSize_ = 0;
    int colourEntries_ = 0;
    int file_ = -1;
    void* view_ = nullptr;
    std::size_t viewSize_ = 0;
    std::vector<QRgb> palette_;
    bool section_ = false;
};

} // namespace sceneconv
