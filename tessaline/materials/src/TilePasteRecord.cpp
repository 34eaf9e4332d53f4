// The paste-method record of the tile texture file, and the repeat counts that keep a replaced
// texture's real size.
#include "materials/KtbFile.h"
#include "materials/PaletteDropHooks.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

namespace tessaline::QW_UICTL {

namespace {

struct PasteRecord {
    Pal_TexForm::KtbPasteSettings settings;
    double width = 0, height = 0; // the two extents as the file holds them
};

int32_t Int32At(const KtbFile::MappingRecord& r, int offset) {
    int32_t v = 0;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}
double DoubleAt(const KtbFile::MappingRecord& r, int offset) {
    double v = 0;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

bool IsTextureFileName(const QString& path) {
    return path.right(3).toLower() == QStringLiteral("ktb");
}

// known stays false for a file that cannot be opened or carries no record.
PasteRecord ReadPasteRecord(const QString& path) {
    PasteRecord out;
    const KtbFile file(path);
    KtbFile::MappingRecord r{};
    if (!file.ReadMappingRecord(r))
        return out;
    Pal_TexForm::KtbPasteSettings& s = out.settings;
    s.known = true;
    s.lockBits = Int32At(r, 4);
    s.objectIndex = Int32At(r, 8);
    s.methodIndex = Int32At(r, 12);
    s.directionIndex = Int32At(r, 16);
    s.sizeEntry = Int32At(r, 20);
    out.width = DoubleAt(r, 24);
    out.height = DoubleAt(r, 32);
    s.hValue = static_cast<float>(out.width);
    s.vValue = static_cast<float>(out.height);
    s.displayBits = Int32At(r, 40);
    return out;
}

// The tile file's record, read again only when the file or its time stamp changed.
const PasteRecord& TileRecord() {
    static QString path;
    static QDateTime stamp;
    static PasteRecord record;
    const QString& now = TileTextureFile();
    const QDateTime when = now.isEmpty() ? QDateTime() : QFileInfo(now).lastModified();
    if (now != path || when != stamp) {
        path = now;
        stamp = when;
        record = now.isEmpty() ? PasteRecord{} : ReadPasteRecord(now);
    }
    return record;
}

} // namespace

const Pal_TexForm::KtbPasteSettings& TilePasteSettings() {
    return TileRecord().settings;
}

bool GetTileRepeat(const QString& previousFile, float& horizontal, float& vertical) {
    if (!IsTextureFileName(previousFile))
        return false;
    const PasteRecord previous = ReadPasteRecord(previousFile);
    if (!previous.settings.known || TileTextureFile().isEmpty())
        return false;
    const PasteRecord& tile = TileRecord();
    if (!tile.settings.known || previous.settings.sizeEntry != 1)
        return false;
    // A record without a real size would give no factor at all.
    if (!(tile.width > 0) || !(tile.height > 0))
        return false;
    horizontal = static_cast<float>(previous.width / tile.width);
    vertical = static_cast<float>(previous.height / tile.height);
    return true;
}

} // namespace tessaline::QW_UICTL
