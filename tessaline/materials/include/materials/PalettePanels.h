// The navigation panel's and the bottom palette's values that the load builds and the palette
// code reads: the navigation panel's tiles, the background of thumbnails that bring none, and
// the texture palette header's widths, settings button places and combo switch.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

namespace tessaline::QW_MAIN {
// Images, not pixmaps: these live before the application does.
// Tiles of the open navigation panel and of the folded compact strip, and their tile steps
// (31, and the height of the compact picture; the painter advances by the value + 1).
inline QImage NaviFillPicture;
inline QImage NaviMiniFillPicture;
inline std::array<int16_t, 2> NaviFillTileHeights{31, 0};
// The background of thumbnails that bring none (an image handle; 0 without the file).
inline int32_t ThumbnailBackImage = 0;
} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {

// Texture palette header: widths and the settings button's place, closed and open.
inline int16_t TexPalClosedWidth = 0;
inline int16_t TexPalOpenWidth = 0;
struct PanelPos {
    int16_t Left = 0, Top = 0;
};
inline PanelPos TexSettingsClosedPos;
inline PanelPos TexSettingsOpenPos;
inline bool TexPalDetailOpen = false;
// While set, change events of the texture combos are not handled.
inline bool TexComboUpdating = false;

} // namespace tessaline::MainWindow
