// CImage2: the texture-file image. It loads and saves the bitmap in up to three 24-bit slots (as
// the other image classes do) and reads and writes the product attributes in the attribute
// block behind it: texts, price, totals flag, paste, reflection and emission settings, and the
// installation photos, which Load can extract into a folder and Save reads from one.
//
// Load and Save are the full reader and writer. LoadMemory and LoadFile are the catalogue's
// lighter reader: they refuse large pictures with a warning, reset the record when the file has
// no block, and keep photo bytes in the record instead of writing files.
#pragma once

#include "corelink/dib.h"
#include "texhandle/ktb_format.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corelink {

struct ProductAttributes {
    std::array<uint8_t, ktb::kMappingInfoSize> pasteMethod{};
    ktb::KtbRefInfo reflection{1, 0, 1.0f, 0.0f};
    ktb::KtbSpecularInfo specular{{0.2f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f}, 0.3f};
    int32_t price = 0;
    int32_t totals = 1;
    std::array<std::string, ktb::kTextCount> texts; // UTF-8, in the order of ktb::TextField
    int32_t photoCount = 0;
    std::vector<std::string> photoNames;         // file names (UTF-8) in the photo folder
    std::vector<std::vector<uint8_t>> photoData; // photo bytes, filled by LoadMemory only
};

// Texts of the catalogue reader's messages.
namespace image2text {
inline constexpr const char* kCaption = "VizoDudiKtb";
inline constexpr const char* kTooLarge = "サイズが大きすぎます";
inline constexpr const char* kOutOfMemory = "メモリ不足です";
inline constexpr const char* kOutOfResources = "リソース不足です";
} // namespace image2text

constexpr int kMaxTextureWidth = 1280;
constexpr int kMaxTextureHeight = 1024;

class CImage2 {
public:
    CImage2() = default;
    virtual ~CImage2() = default;
    CImage2(const CImage2&) = delete;
    CImage2& operator=(const CImage2&) = delete;

    // Reads the file: the picture into slot 0 when loadPixels is set, the attribute block into
    // attrs when given (a file without a "KTB" block then fails). With extractPhotos, each photo
    // is written into photoFolder and photoCounter grows by one per photo written.
    virtual bool Load(const std::string& path, bool noSizeLimit, bool loadPixels,
                      ProductAttributes* attrs, bool extractPhotos, const std::string& photoFolder,
                      int& photoCounter);
    // Writes slot 1 (8-bit through BuildPalette when paletted) followed by the block; without
    // writePixels, appends the block to the existing file and points bfSize at it.
    virtual bool Save(const std::string& path, bool writePixels, bool paletted,
                      const ProductAttributes* attrs, const std::string& photoFolder);
    virtual int ReservedOperation(int, int) { return 0; }
    virtual void GetSize(int& width, int& height) const;
    // Palette of slot 1: one entry per octree leaf (at most 236); empty on failure.
    virtual std::vector<PaletteEntry> BuildPalette() const;
    virtual uint8_t* GetBits(int slot) const;
    virtual BitmapInfoHeader* GetHeader(int slot) const;
    virtual void SetSlot(DibPtr image, int slot);
    DibPtr GetSlot(int slot) const;

    // The block for attrs, with the photos read from photoFolder.
    std::string BuildAttributeBlock(const std::string& photoFolder,
                                    const ProductAttributes& attrs) const;
    // The header rules of Load, on the file bytes.
    static bool CheckBitmapHeader(std::string_view file, bool noSizeLimit, bool attrsWanted);

    // The catalogue reader. hasBlock tells whether the file is longer than its bitmap.
    virtual bool LoadMemory(std::string_view file, bool allowLarge, bool decode,
                            ProductAttributes* attrs, int photos, int& hasBlock,
                            const std::string& path);
    virtual bool LoadFile(const std::string& path, bool allowLarge, bool decode,
                          ProductAttributes* attrs, int photos, int& hasBlock);

private:
    std::array<DibPtr, 3> slots_;
    int width_ = 0;
    int height_ = 0;
    int64_t fileLength_ = 0;
    std::string fileCopy_;
};

} // namespace corelink
