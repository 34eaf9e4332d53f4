// What the material drops need of the bottom palette and its texture tiling: the texture option
// state, the drop-range buttons and menus, the paste combos, the palette's choice of a file, and
// the tile texture and tile target.
#pragma once

#include "materials/Pal_TexForm.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// 0 not applicable, 1 the option box ticked, 2 exterior wall, 3 roof, 4 interior wall navigation
// with the box clear.
// least form: answers from the navigation alone (the option box is not built yet). Owner:
// materials/, the palette's texture option box.
int16_t CheckPalTexCheckBox();
// True while the option box is enabled and clear.
// least form: the box is not built, so it counts as enabled and clear. Owner: materials/.
bool PalTexSingleSurfaceClear();
// least form: the range menus are not built; the range is kept. Owner: materials/, palette.
void SetRangeMenuState(int32_t materialType, int32_t range);
// least form: the range buttons are not built. Owner: materials/, palette.
void ShowDropRangeButtons(bool enabled, const QString& picture);
// Gives every shape of the part and its children the file, keeping the mappings there.
bool ApplyTextureToPartsShapes(int32_t part, const QString& file);
// The item of that file name in the shown list becomes the palette's selected item.
// least form: the page does not scroll to it. Owner: materials/, palette.
void Mai_SelectPaletteFromFileName(const QString& path);
// least form: no family filter yet. Owner: materials/, palette.
void ResetFamilyFilter(int16_t paletteType);
} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {
// The texture file the tile slider works with; empty forgets it.
void SetTileTextureFile(const QString& path);
const QString& TileTextureFile();
// The paste settings the tile texture file carries (known false when it carries none).
// least form: the file's own settings are not read, so none are known. Owner: ui/, the texture
// tiling (the remembered texture file).
const Pal_TexForm::KtbPasteSettings& TilePasteSettings();
// The drop point the tile panel works on; clears the texture-resize flag.
void SetTileTarget(int16_t pane, float x, float y);
// Repeat counts from the previous texture file for a kept mapping; false when it cannot tell.
// least form: never tells. Owner: ui/, the texture tiling.
bool GetTileRepeat(const QString& previousFile, float& horizontal, float& vertical);
} // namespace tessaline::QW_UICTL
