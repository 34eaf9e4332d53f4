// The tile texture's own paste settings as the paste-settings window reads them, and the repeat
// counts that keep a replaced texture's real size.
#include "materials/PaletteDropHooks.h"
#include "materials/MaterialsState.h"
#include "ui/QW_UICTL_tiling.h"
#include "view/qw_main/units.h"

namespace tessaline::QW_UICTL {

const Pal_TexForm::KtbPasteSettings& TilePasteSettings() {
    Pal_TexForm::KtbPasteSettings& s = Materials().TilePasteSettings;
    s = {};
    // The zeros a file without a record leaves are no settings of its own.
    if (!TileFileSet() || !TileRecordRead() || !TileRecordPresent())
        return s;
    const TilePasteRecordInfo& r = TilePasteRecord();
    s.known = true;
    s.lockBits = r.flags;
    s.objectIndex = r.targetLevel;
    s.methodIndex = r.pasteMethod;
    s.directionIndex = r.direction;
    s.sizeEntry = r.sizeMode;
    s.hValue = static_cast<float>(r.horizontal);
    s.vValue = static_cast<float>(r.vertical);
    // A real size is kept in millimetres, and the engine and the sheets take lengths in the
    // display unit. Repeat counts have no unit.
    float oneMillimetre = 1;
    if (r.sizeMode == 1 && QW_MAIN::ToDisplayUnit(oneMillimetre) > 0) {
        s.hValue = QW_MAIN::ToDisplayUnit(s.hValue);
        s.vValue = QW_MAIN::ToDisplayUnit(s.vValue);
    }
    s.displayBits = r.moreFlags;
    return s;
}

bool GetTileRepeat(const QString& previousFile, float& horizontal, float& vertical) {
    if (previousFile.right(3).toLower() != QLatin1String("ktb"))
        return false;
    TilePasteRecordInfo previous;
    if (!ReadTilePasteRecord(previousFile, previous))
        return false;
    if (!TileFileSet() || !TileRecordRead() || previous.sizeMode != 1)
        return false;
    const TilePasteRecordInfo& tile = TilePasteRecord();
    // A tile file without a real size would give no factor at all.
    if (!(tile.horizontal > 0) || !(tile.vertical > 0))
        return false;
    horizontal = static_cast<float>(previous.horizontal / tile.horizontal);
    vertical = static_cast<float>(previous.vertical / tile.vertical);
    return true;
}

} // namespace tessaline::QW_UICTL
