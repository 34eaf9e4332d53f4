// The tiling state of the texture being pasted and the tile panel's feed from the drops.
#include "ui/QW_UICTL_tiling.h"

#include "materials/KtbFile.h"
#include "materials/PaletteDropHooks.h"
#include "materials/Tex_Tile.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include <cstddef>
#include <cstring>

namespace tessaline::QW_UICTL {

// The tile file in use and its paste record.
struct TilingFileValues {
    QString file;
    QString extension;
    // True once the file could be opened, even when it carries no record; recordPresent tells the
    // two cases apart.
    bool recordRead = false;
    bool recordPresent = false;
    TilePasteRecordInfo record;
};

namespace {

TilingFileValues& Tiling() {
    return Made(Ui().TilingFile);
}

// The record's bytes and the fields read from them, one table for both directions.
struct RecordField {
    // Here offset is the place in the file's record, while member is the place in the struct, so
    // the struct may be laid out differently from the file.
    int offset;
    int size;
    std::size_t member;
};
#define TL_TILE_FIELD(off, m)                                                                      \
    { off, int(sizeof(TilePasteRecordInfo::m)), offsetof(TilePasteRecordInfo, m) }
// The copied size is that of the struct member, so a changed member type changes the bytes used:
// preset at 0 may take at most 4 bytes before it runs into flags.
constexpr RecordField kRecordFields[] = {
    TL_TILE_FIELD(0, preset),       TL_TILE_FIELD(4, flags),      TL_TILE_FIELD(8, targetLevel),
    TL_TILE_FIELD(12, pasteMethod), TL_TILE_FIELD(16, direction), TL_TILE_FIELD(20, sizeMode),
    TL_TILE_FIELD(24, horizontal),  TL_TILE_FIELD(32, vertical),  TL_TILE_FIELD(40, moreFlags),
};
#undef TL_TILE_FIELD

// The bytes are copied as they lie in memory, with no change of byte order.
void ToBytes(const TilePasteRecordInfo& r, uint8_t* bytes) {
    for (const RecordField& f : kRecordFields)
        std::memcpy(bytes + f.offset, reinterpret_cast<const char*>(&r) + f.member, f.size);
}
void FromBytes(const uint8_t* bytes, TilePasteRecordInfo& r) {
    for (const RecordField& f : kRecordFields)
        std::memcpy(reinterpret_cast<char*>(&r) + f.member, bytes + f.offset, f.size);
}

} // namespace

// Returns false only when the file does not open, and then leaves record and present untouched; a
// file without the record still returns true.
bool ReadTilePasteRecord(const QString& path, TilePasteRecordInfo& record, bool* present) {
    const KtbFile file(path);
    if (!file.IsOpen())
        return false;
    // A file without the record gives a zeroed one, never the values of the file read before.
    KtbFile::MappingRecord bytes{};
    record = TilePasteRecordInfo();
    // The defaults go into the bytes first, so what the read leaves untouched comes back from
    // FromBytes as the default value.
    ToBytes(record, bytes.data());
    const bool carried = file.ReadMappingRecord(bytes);
    if (present)
        *present = carried;
    FromBytes(bytes.data(), record);
    return true;
}

bool SetTileTextureFile(const QString& path) {
    TilingFileValues& s = Tiling();
    // The same path is not read again while the flag is set; ClearTileFileSet drops the flag and
    // so forces a fresh read.
    if (Ui().TileTextureSet && path == s.file)
        return true;
    s.file = path;
    if (path.isEmpty()) {
        Ui().TileTextureSet = false;
        s.extension.clear();
        s.recordRead = false;
        s.recordPresent = false;
        return false;
    }
    Ui().TileTextureSet = true;
    // "WOOD.BMP" gives "bmp".
    s.extension = path.right(3).toLower();
    // Cleared beforehand because a file that does not open leaves this flag unwritten.
    s.recordPresent = false;
    s.recordRead = ReadTilePasteRecord(path, s.record, &s.recordPresent);
    return true;
}

const QString& TileTextureFile() {
    return Tiling().file;
}

// The arguments are ignored: the size index comes from the palette, and only while tiling is on.
// The result is 0 in both cases.
int16_t SetTileTarget(int16_t, float, float) {
    Ui().TextureResized = false;
    if (IsTextureTiling())
        Tex_Tile::SetSizeIndex(Materials().Pal_SizeIndex);
    return 0;
}

bool TileFileSet() {
    return Ui().TileTextureSet;
}
// Only the flag goes; the path, extension and record stay readable.
void ClearTileFileSet() {
    Ui().TileTextureSet = false;
}
const QString& TileExtension() {
    return Tiling().extension;
}
bool TileRecordRead() {
    return Tiling().recordRead;
}
bool TileRecordPresent() {
    return Tiling().recordPresent;
}
const TilePasteRecordInfo& TilePasteRecord() {
    return Tiling().record;
}

void SetTextureResized(bool resized) {
    Ui().TextureResized = resized;
}

void ResetTileStateForTests() {
    Tiling() = TilingFileValues();
    Ui().TileTextureSet = false;
}

} // namespace tessaline::QW_UICTL

// Deleting needs the complete type, and TilingFileValues is defined in this source file, so the
// deleter is specialised here.
template <>
void tessaline::StateDeleter<tessaline::QW_UICTL::TilingFileValues>::operator()(
    tessaline::QW_UICTL::TilingFileValues* p) const {
    delete p;
}
