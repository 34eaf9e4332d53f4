// CDib: a Windows device-independent bitmap (information header, colour table, pixel bits) held
// in memory, in a mapped file or in memory handed over by the caller. It reads and writes the
// ".bmp" file layout, draws itself scaled and keeps a palette made from its colour table.
//
// A device context is a QPainter. Devices here never have a hardware palette, so a palette is
// only the list of colours the picture's table gives.
#pragma once

#include "classlib/object.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QIODevice;
class QPainter;

namespace rendrix {

inline constexpr uint32_t kDibInfoHeaderSize = 40;
inline constexpr uint32_t kDibFileHeaderSize = 14;

class CDib : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    CDib();
    // A new owned header with a zeroed colour table and no bits.
    CDib(int width, int height, int bitCount);
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    std::pair<int, int> GetDimensions() const;
    // Entries realised: the palette's size, 0 without one.
    int UsePalette(QPainter* dc, bool background = false);
    bool Draw(QPainter& dc, int x, int y, int width, int height, double scale);
    // Bits for a header that has none, owned by the object.
    bool CreateSection(QPainter* dc = nullptr);
    bool MakePalette();
    bool SetSystemPalette(QPainter* dc);
    // The picture as a device bitmap; a null image without bits. Run-length bits are decoded.
    QImage CreateBitmap(QPainter* dc = nullptr) const;
    // 4- and 8-bit pictures only, without a section: with `compress` the bits become run-length
    // encoded (RLE4, RLE8), without it plain rows again; false when nothing was changed.
    bool Compress(QPainter* dc, bool compress);
    bool AttachMapFile(const std::string& path, bool share);
    bool CopyToMapFile(const std::string& path);
    // `memory` holds the information header, the colour table and the bits. With `own` the object
    // frees it (with free() when `global`, with delete[] otherwise).
    bool AttachMemory(uint8_t* memory, bool own = false, bool global = false);
    bool Read(QIODevice& file);
    bool Write(QIODevice& file);
    void Serialize(classlib::CArchive& ar) override;
    void Empty();

    // The whole ".bmp" file: file header, header with colour table, bits.
    std::string FileBytes() const;

    // Read-only access for drawing, writing and tests.
    const uint8_t* Header() const { return m_lpBMIH; }
    const uint8_t* Bits() const { return m_lpImage; }
    uint8_t* Bits() { return m_lpImage; }
    uint32_t ImageSize() const { return m_dwSizeImage; }
    int ColorTableEntries() const { return m_nColorTableEntries; }
    int BitCount() const;
    const std::vector<QRgb>& Palette() const { return m_palette; }

private:
    enum Ownership { notOwned = 0, owned = 1, ownedGlobal = 2 };

    void ComputeMetrics();
    void ComputePaletteSize(int bitCount);
    bool ReadFrom(const std::function<bool(void*, size_t)>& read, int64_t available);
    // The pixel rows as stored uncompressed, decoding run-length bits; false without bits.
    bool PlainBits(std::vector<uint8_t>& out) const;

    uint8_t* m_lpvColorTable = nullptr;
    bool m_hBitmap = false; // a section made by CreateSection
    uint8_t* m_lpImage = nullptr;
    uint8_t* m_lpBMIH = nullptr;
    Ownership m_nBmihAlloc = notOwned;
    Ownership m_nImageAlloc = notOwned;
    uint32_t m_dwSizeImage = 0;
    int m_nColorTableEntries = 0;
    int m_hFile = -1;
    size_t m_mapSize = 0;
    void* m_lpvFile = nullptr;
    std::vector<QRgb> m_palette;
};

} // namespace rendrix
