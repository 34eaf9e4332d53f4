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
void SetTileTarget(int16_t, float, float) {
    MainWindow::TextureResized = false;
}

} // namespace tessaline::QW_UICTL
