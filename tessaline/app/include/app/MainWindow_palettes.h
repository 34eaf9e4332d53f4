// The bottom palette's and the navigation panel's share of the toolbar construction at load:
// the shared panel pictures, the combos, the scroll bar, the thumbnail cells, the header panels,
// the walk palette and the exterior play panel, placed in their starting state. What the palette
// code reads of them is in materials/PalettePanels.h.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::MainWindow {

struct CellSize {
    int16_t Width = 64, Height = 64;
};
// Kept in the start-up's state (app/StartupState.h).
struct PaletteSettingValues {
    // Images, not pixmaps: these live before the application does.
    // Tiles of the palette panel (steps of 110) and of the walk palette (two copies, steps of 22).
    QImage PaletteFillPicture;
    std::array<QImage, 2> WalkPaletteFillPicture;
    // The palette defaults: the colour palette's target (0 "全体", 1 "要素", 2 "形状"), the texture
    // paste defaults (target level, direction, method, size) and a value only carried to the quit.
    int16_t PaletteColCfg = 2;
    std::array<int16_t, 4> PaletteTexCfg{2, 0, 3, 2};
    int16_t PaletteMdlCfg = 0;
    CellSize PalCellSize{64, 64};
    CellSize PalWideCellSize{102, 64};
    CellSize PalLargeCellSize{140, 90};
};

// Once at load, after the palettes are built: stale search files, the palette place and
// defaults from the registry, the paste defaults and the cell sizes.
void InitPaletteSettings();
// Deletes a library's search file that lists at most one item.
void DeleteListFileIfNoHits(const QString& path);
void DeleteFileIfExists(const QString& path);

// Steps 1 and 2: the header values and the shared pictures.
void BuildPaletteValuesAndPictures();
// Steps 3 to 6: the colour and texture combos, the walk name combo and the scroll bar.
void BuildPaletteCombos();
// Steps 7 and 8: the navigation panel's parts and the palette switch strip.
void BuildNavigationParts();
// Steps 9 to 20: thumbnail cells, header panels, walk palette, exterior panel, drop ranges.
void BuildPalettePanels();

} // namespace tessaline::MainWindow
