#include "materials/PaletteDropHooks.h"

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropmaterial.h"
#include "materials/MainWindow_navi.h"
#include "materials/PaletteItems.h"
#include "materials/TextureMapping.h"
#include "ui/PaletteClass.h"

#include <QFileInfo>

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

// least form: answers from the navigation alone. Owner: materials/, the texture option box.
int16_t CheckPalTexCheckBox() {
    const QString navi = Mai_GetCurrentNavi();
    if (navi == QLatin1String("EXMT_EXTR"))
        return 2;
    if (navi == QLatin1String("EXMT_ROOF"))
        return 3;
    if (navi == QLatin1String("INMT_WALL"))
        return 4;
    return 0;
}
// least form: the box counts as enabled and clear. Owner: materials/.
bool PalTexSingleSurfaceClear() {
    return true;
}
// least form: the range menus are not built. Owner: materials/, palette.
void SetRangeMenuState(int32_t, int32_t) {}
// least form: the range buttons are not built. Owner: materials/, palette.
void ShowDropRangeButtons(bool, const QString&) {}
// least form: the shown list is searched by file name (case ignored) and its item becomes the
// selected one, or none; the page does not scroll to it. Owner: materials/, palette.
void Mai_SelectPaletteFromFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    PaletteClass& palette = PaletteModel();
    PalSelFile = -1;
    for (int32_t i = 0; i < palette.CurFileNum(); ++i)
        if (palette.CurFileName(i).compare(name, Qt::CaseInsensitive) == 0) {
            PalSelFile = i;
            break;
        }
}
// least form: no family filter yet. Owner: materials/, palette.
void ResetFamilyFilter(int16_t) {}

bool ApplyTextureToPartsShapes(int32_t part, const QString& file) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model >= 0) {
        for (int32_t s = 0; s < Kxi_GetShapeNum(model); ++s) {
            if (Kxi_GetShapeTexture(model, s) >= 0) {
                if (QW_MAIN::ReplaceShapeTexture(model, s, -1, file) < 0)
                    return false;
                continue;
            }
            int32_t texture = -1;
            CreateTextureWithPasteSettings(file, texture);
            if (texture < 0)
                return false;
            Kxi_SetShapeTexture(model, s, texture);
            Kxi_CalcShapeTexture(model, s);
        }
    }
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        if (!ApplyTextureToPartsShapes(Kxi_GetChildPartsIndex(part, i), file))
            return false;
    return true;
}

} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {

namespace {
QString& TileFile() {
    static QString file;
    return file;
}
} // namespace

void SetTileTextureFile(const QString& path) {
    TileFile() = path;
    MainWindow::TileTextureSet = !path.isEmpty();
}
const QString& TileTextureFile() {
    return TileFile();
}
const Pal_TexForm::KtbPasteSettings& TilePasteSettings() {
    static const Pal_TexForm::KtbPasteSettings none;
    return none;
}
void SetTileTarget(int16_t, float, float) {
    MainWindow::TextureResized = false;
}
// least form: never tells. Owner: ui/, the texture tiling.
bool GetTileRepeat(const QString&, float&, float&) {
    return false;
}

} // namespace tessaline::QW_UICTL
