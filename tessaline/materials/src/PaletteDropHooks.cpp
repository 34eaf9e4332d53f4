/*
 * Puts a texture file on all shapes of a part and its child parts, using the paste settings of the
 * palette. ReplacePartsTexture walks the shapes and chooses for each whether to make a new
 * texture, keep the old layout with new extents, or replace the file and adjust the repeat.
 * Textures are made through CreateTextureWithPasteSettings, which also sets the shared tiling
 * switch.
 */
#include "materials/PaletteDropHooks.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/MainWindow_navi.h"
#include "materials/Pal_TexForm.h"
#include "materials/NaviModes.h"
#include "materials/PaletteItems.h"
#include "materials/TextureMapping.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_tiling.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"
#include "materials/qw_main/navi.h"
#include "materials/MaterialsState.h"

#include <QFileInfo>

#include <cstring>

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

// The roof guide is enough by itself, whereas the exterior guide counts only together with
// ForcedUseDefault. With no guide shown the answer is false.
bool IsExteriorNaviDrop() {
    if (!Materials().NaviShown)
        return false;
    if (Mai_IsCurrentNavi({QStringLiteral("EXMT_ROOF")}) != 0)
        return true;
    if (Mai_IsCurrentNavi({QStringLiteral("EXMT_EXTR")}) != 0)
        return Materials().ForcedUseDefault;
    return false;
}

// The result comes back through texture, and a negative value means failure, which callers must
// test.
void CreateTextureWithPasteSettings(const QString& file, int32_t& texture) {
    texture = QW_UTIL::CreateTextureFromFile(file);
    if (texture < 0)
        return;
    using namespace Pal_TexForm;
    // With a preset size, the tile texture's own record (a texture file's real size) gives the
    // method and extents.
    const PasteMapping m = BuildPasteMapping(QW_UICTL::TilePasteSettings());
    // Automatic size turns tiling on. Otherwise it is on only for a resized texture outside
    // replace mode. The switch is set before the mapping is applied and is not put back.
    QW_UICTL::EnableTextureTiling(IsAutoSize() || !IsReplaceMode());
    if (!IsAutoSize() && !Ui().TextureResized)
        QW_UICTL::EnableTextureTiling(false);
    QW_MAIN::SetTextureInfoRotated(texture, {m.method, m.direction, m.hDiv, m.vDiv, m.modulation,
                                             m.reverse, m.rotate});
}

namespace {
// The file of the shape's texture, the real sizes of the new file laid over the old layout.
QString TextureFileOf(int32_t texture) {
    char path[1040] = {};
    Kxi_GetTextureFilename(texture, path);
    return QString::fromUtf8(path, int(strnlen(path, sizeof path)));
}

// The old texture keeps its method, direction and angle and takes the new file's extents,
// display bits and mirroring; false when the new file's texture cannot be made.
bool TakeNewExtents(int32_t texture, const QString& path) {
    // The old mapping is read first, since the shape's texture is overwritten at the end.
    TextureMapping old, fresh;
    QW_MAIN::GetTextureInfoRotated(texture, old);
    int32_t made = -1;
    CreateTextureWithPasteSettings(path, made);
    if (made < 0)
        return false;
    QW_MAIN::GetTextureInfoRotated(made, fresh);
    // Made only to learn its mapping, so it is deleted as soon as that is read.
    Kxi_DeleteTexture(made);
    fresh.method = old.method;
    fresh.direction = old.direction;
    fresh.rotate = old.rotate;
    QW_MAIN::SetTextureInfoRotated(texture, fresh);
    return true;
}
} // namespace

// Stops at the first failure and returns false; shapes already changed stay changed. A part
// without a model still has its children handled.
bool ReplacePartsTexture(int32_t part, const QString& path) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model != -1) {
        for (int32_t i = 0; i < Kxi_GetShapeNum(model); ++i) {
            const int32_t texture = Kxi_GetShapeTexture(model, i);
            if (texture == -1) {
                int32_t made = -1;
                CreateTextureWithPasteSettings(path, made);
                if (made < 0)
                    return false;
                Kxi_SetShapeTexture(model, i, made);
                Kxi_CalcShapeTexture(model, i);
                continue;
            }
            // Read before the replacement, because GetTileRepeat below needs the old file's name.
            const QString before = TextureFileOf(texture);
            const bool keep = IsExteriorNaviDrop();
            if (QW_UICTL::TileExtension() == QLatin1String("ktb") && keep) {
                if (!TakeNewExtents(texture, path))
                    return false;
                QW_MAIN::ReplaceShapeTexture(model, i, -1, path);
            } else if (Materials().Pal_UseDefalut == 1 ||
                       (QW_UICTL::TileRecordRead() && QW_UICTL::TilePasteRecord().pasteMethod == 4)) {
                QW_MAIN::ReplaceShapeTexture(model, i, -1, path);
                float h = 0, v = 0;
                if (!Viw_TwoPnt::IsPlanInteriorPart(part) && QW_UICTL::GetTileRepeat(before, h, v))
                    Kxi_ResizeShapeTexture(model, i, h, v);
                Kxi_SetShapeHoldTCoord(model, i);
            } else {
                QW_MAIN::ReplaceShapeTexture(model, i, -1, path);
            }
            // The coordinates are calculated last, after the branch has settled texture and size.
            if (Kxi_CalcShapeTexture(model, i) < 0)
                return false;
        }
    }
    for (int32_t c = 0; c < Kxi_GetChildPartsNum(part); ++c)
        if (!ReplacePartsTexture(Kxi_GetChildPartsIndex(part, c), path))
            return false;
    return true;
}

} // namespace tessaline::MainWindow
