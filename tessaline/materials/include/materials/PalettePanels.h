// The navigation panel's and the bottom palette's values that the load builds and the palette
// code reads: the navigation panel's tiles, the background of thumbnails that bring none, and
// the texture palette header's widths, settings button places and combo switch.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

namespace tessaline::MainWindow {

struct PanelPos {
    int16_t Left = 0, Top = 0;
};
// Kept in the materials folder's state (materials/MaterialsState.h).
struct PalettePanelsValues {
    // Images, not pixmaps: these live before the application does.
    // Tiles of the open navigation panel and of the folded compact strip, and their tile steps
    // (31, and the height of the compact picture; the painter advances by the value + 1).
    QImage NaviFillPicture;
    QImage NaviMiniFillPicture;
    std::array<int16_t, 2> NaviFillTileHeights{31, 0};
    // The background of thumbnails that bring none (an image handle; 0 without the file).
    int32_t ThumbnailBackImage = 0;
    // Texture palette header: widths and the settings button's place, closed and open.
    int16_t TexPalClosedWidth = 0;
    int16_t TexPalOpenWidth = 0;
    PanelPos TexSettingsClosedPos;
    PanelPos TexSettingsOpenPos;
    bool TexPalDetailOpen = false;
    // While set, change events of the texture combos are not handled.
    bool TexComboUpdating = false;
};

// The values the load gives the panels: the texture header's widths and settings button places,
// folded, its combos' events served; the navigation panel's tiles. The pictures come from the
// program folder.
void LoadPalettePanelValues();
// Then, after the palette's own tiles: the thumbnail background (loaded once) and the tile steps
// of the navigation panel's pictures.
void LoadThumbnailBackAndTileSteps();
// The texture palette header shows its details (true) or is folded (false).
void SetTexPalDetailOpen(bool open);
void SetTexComboUpdating(bool updating);
// The thumbnail background is let go (at the quit).
void ReleaseThumbnailBackImage();

} // namespace tessaline::MainWindow
