/*
 * Fills the shared MaterialsState with the panel positions, widths, flags and pictures that the
 * palette panels work from. All picture files are found below the program folder.
 * LoadThumbnailBackAndTileSteps and ReleaseThumbnailBackImage work as a pair on one image handle,
 * in which 0 means that nothing is loaded.
 */
#include "materials/PalettePanels.h"

#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/pictures.h"
#include "view/QW_GDIPLUS.h"

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

namespace {
QString ProgramFile(const char* relative) {
    return KxRegist().ProgramDir() + QString::fromLatin1(relative);
}
} // namespace

void LoadPalettePanelValues() {
    MaterialsState& m = Materials();
    m.TexPalClosedWidth = 202;
    m.TexPalOpenWidth = 304;
    m.TexSettingsClosedPos = {190, 1};
    m.TexSettingsOpenPos = {291, 1};
    m.TexPalDetailOpen = false;
    m.TexComboUpdating = false;
    m.NaviFillPicture = QW_MAIN::LoadPictureIfExists(ProgramFile("bitmap/nvspace2.bmp")).toImage();
    m.NaviMiniFillPicture =
        QW_MAIN::LoadPictureIfExists(ProgramFile("bitmap/nvspace3.bmp")).toImage();
}

void LoadThumbnailBackAndTileSteps() {
    MaterialsState& m = Materials();
    // Loading only at 0 keeps a repeated call from overwriting, and so leaking, a handle that is
    // still held.
    if (m.ThumbnailBackImage == 0)
        m.ThumbnailBackImage = QW_GDIPLUS::LoadImage(ProgramFile("bitmap/Thumbnail_back.png"));
    // The compact strip's tile step is its picture's height (0 without the picture).
    const QString mini = ProgramFile("bitmap/nvspace3.bmp");
    int32_t w = 0, h = 0, bits = 0, length = 0;
    // A negative result means the size could not be read, so whatever was left in h is dropped.
    if (Kxi_GetBmpSize(mini.toUtf8().constData(), &w, &h, &bits, &length) < 0)
        h = 0;
    m.NaviFillTileHeights = {31, static_cast<int16_t>(h)};
}

void SetTexPalDetailOpen(bool open) {
    Materials().TexPalDetailOpen = open;
}

void SetTexComboUpdating(bool updating) {
    Materials().TexComboUpdating = updating;
}

void ReleaseThumbnailBackImage() {
    if (Materials().ThumbnailBackImage) {
        QW_GDIPLUS::DisposeImage(Materials().ThumbnailBackImage);
        // Back to 0, so that a second release does nothing and a later load fetches the image
        // again.
        Materials().ThumbnailBackImage = 0;
    }
}

} // namespace tessaline::MainWindow
