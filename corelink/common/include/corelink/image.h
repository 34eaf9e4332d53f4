// The image classes: one picture held as a 24-bit device-independent bitmap in up to three
// slots. Slot 0 holds the loaded picture; slot 1 the picture that Save and BuildPalette work on
// (it may share slot 0's buffers); slot 2 is spare. CDib loads bitmap and texture files and
// imports packed pictures, CGif and CJpeg load GIF and JPEG files; Save writes 24-bit or
// palettised bitmaps, optionally followed by the texture attribute block.
#pragma once

#include "corelink/dib.h"
#include "corelink/texture_attr.h"

#include <QImage>

#include <array>
#include <string>
#include <string_view>

namespace corelink {

// Texts of the library's messages.
namespace imagetext {
inline constexpr const char* kSaving = "色を減らして保存しています...";               // 118
inline constexpr const char* kOutOfMemory = "メモリが不足しています。";               // 119
inline constexpr const char* kOutOfResources = "リソースが不足しています。";          // 120
inline constexpr const char* kTooLarge = "画像が大きすぎます（4096 ピクセルまで）。"; // 123
inline constexpr const char* kCaption = "エラー";                                     // 136
inline constexpr const char* kScannerCaption = "画像の取り込み";                      // 137
} // namespace imagetext

class CImage {
public:
    CImage() = default;
    virtual ~CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    virtual bool Load(const std::string& path, int ignored, TEXTUREATTR* attr);
    // Saves slot 1: 8-bit through BuildPalette when palettise is set, else as its rows are; the
    // attribute block follows the bitmap when a record is given. With showProgress a palettised
    // save shows a CWaitDialog counting the rows.
    virtual bool Save(const std::string& path, bool palettise, const TEXTUREATTR* attr,
                      bool showProgress);
    virtual void GetSize(int& width, int& height) const;
    // Palette of slot 1 (1 to 236 entries, black added when there is room); empty on failure.
    virtual std::vector<PaletteEntry> BuildPalette() const;
    virtual uint8_t* GetBits(int slot) const;
    virtual BitmapInfoHeader* GetHeader(int slot) const;
    // Stores the picture in the slot; the object shares its ownership.
    virtual void SetImage(DibPtr image, int slot);
    DibPtr GetImage(int slot) const;

    // Slot 0 as an image for display; null when slot 0 is empty.
    QImage CreateBitmap(int flag) const;

    int mode = 0;     // 1 selects the scanner caption of the error boxes, 2 shows none
    int bitCount = 0; // 24 after a load

protected:
    void ShowError(const char* text) const;
    std::array<DibPtr, 3> slots_;
    int width_ = 0;
    int height_ = 0;
};

class CDib : public CImage {
public:
    // Bitmap files and texture files; with a record, the attribute block fills it.
    bool Load(const std::string& path, int ignored, TEXTUREATTR* attr) override;
    // A packed picture (information header, colour table, rows) of at most 4096 x 4096 pixels.
    bool ImportDib(const void* packed, std::size_t length);

private:
    int64_t fileLength_ = 0;
};

// GIF files, walked block by block first (a stream that ends before its trailer is refused),
// then decoded by the system picture loader.
class CGif : public CImage {
public:
    bool Load(const std::string& path, int ignored, TEXTUREATTR* attr) override;
    // True when the stream reaches its trailer without running out of bytes.
    static bool WalkStream(std::string_view bytes);
};

// JPEG files; grey and CMYK pictures come out as 24-bit colour too.
class CJpeg : public CImage {
public:
    bool Load(const std::string& path, int ignored, TEXTUREATTR* attr) override;
};

} // namespace corelink
