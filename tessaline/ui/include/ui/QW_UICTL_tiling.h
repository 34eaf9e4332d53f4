// QW_UICTL: the texture tiling state, what the main program knows about the texture being
// pasted: the remembered texture file, its extension and its paste-method record ("貼付方法",
// 68 bytes), whether that record was read, and the tile panel's switch. The panel's arithmetic is
// Tex_Tile's, the paste settings are Pal_TexForm's.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UICTL {

// The fields of the paste-method record this program reads (little-endian, 68 bytes).
struct TilePasteRecordInfo {
    int32_t preset = 1;      // 0: set to 1 before the record is read
    int32_t flags = 0;       // 4: bit 0 target, bit 1 method, bit 2 direction given
    int32_t targetLevel = 0; // 8
    int32_t pasteMethod = 0; // 12
    int32_t direction = 0;   // 16
    int32_t sizeMode = 0;    // 20: 0 repeat counts, 1 real size in millimetres
    double horizontal = 0;   // 24: repeat count or width
    double vertical = 0;     // 32: repeat count or height
    int32_t moreFlags = 0;   // 40: bit 1 is passed on when the texture is made
};
inline constexpr int kTilePasteRecordBytes = 68;

// Opens path as a texture file and reads its paste-method record (field 0 set to 1; a file
// without the record gives zeros, and present false). False, record untouched, when it does not
// open as one.
bool ReadTilePasteRecord(const QString& path, TilePasteRecordInfo& record, bool* present = nullptr);

// The remembered file, set only through SetTileTextureFile (materials/PaletteDropHooks.h).
bool TileFileSet();
// The remembered file no longer counts (a drag given up); its name and record stay until the
// next SetTileTextureFile.
void ClearTileFileSet();
// The lower-cased last three characters of the remembered file; "ktb" marks a texture file.
const QString& TileExtension();
bool TileRecordRead();
// True when the remembered file carries a record of its own, not only the zeros of its absence.
bool TileRecordPresent();
const TilePasteRecordInfo& TilePasteRecord();

// Forgets the remembered file and switches tiling off, without touching the panel.
void ResetTileStateForTests();

} // namespace tessaline::QW_UICTL
