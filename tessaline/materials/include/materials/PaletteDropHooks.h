// What the material drops need of the bottom palette and its texture tiling: the texture option
// state, the drop-range buttons and menus, the paste combos, the palette's choice of a file, and
// the tile texture and tile target.
#pragma once

#include "materials/MaterialsState.h"
#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// 0 not applicable (the box hidden or disabled, the navigation panel folded, or another
// navigation), 1 the option box ticked, 2 exterior wall, 3 roof, 4 interior wall navigation with
// the box clear.
int16_t CheckPalTexCheckBox();
// True while the option box is enabled and clear.
bool PalTexSingleSurfaceClear();
// The range level in force for a material (1 texture, 2 colour), marked in the range menus.
void SetRangeMenuState(int32_t materialType, int32_t range);
// Both range buttons enabled or not, with the picture (relative to the program folder).
void ShowDropRangeButtons(bool enabled, const QString& picture);
// A texture of the file laid out with the paste settings, the tiling control set for it: the
// texture handle, or the negative code of the file's reading.
void CreateTextureWithPasteSettings(const QString& file, int32_t& texture);
// Gives every shape of the part and its children the file: a new texture with the paste
// settings where a shape has none, else the image exchanged keeping the placement (scaled by the
// real sizes where the settings ask). False at the first shape or child that fails; earlier
// shapes keep their change.
bool ReplacePartsTexture(int32_t part, const QString& path);
// True while a drop keeps the old texture's layout: the roof navigation, or the exterior-wall
// navigation falling back onto a target that is not an exterior wall; never with the panel folded.
bool IsExteriorNaviDrop();
// The first item of that file name (case ignored) in the shown list becomes the palette's
// selected item, and the strip scrolls to it; nothing when none has it.
void Mai_SelectPaletteFromFileName(const QString& path);
// The family combo of the texture (2) or parts (3) palette back to its first entry, as a user's
// choice would (FamilyCombos.cpp).
void ResetFamilyFilter(PaletteKind paletteType);
} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {
// Remembers the texture file the tile slider works with and reads its paste-method record
// (ui/QW_UICTL_tiling.h); the same file again changes nothing; empty forgets it (false).
bool SetTileTextureFile(const QString& path);
const QString& TileTextureFile();
// The paste settings the tile texture file carries (known false when it carries none).
const Pal_TexForm::KtbPasteSettings& TilePasteSettings();
// A texture drag over a pane: clears the texture-resize flag and, with tiling on, shows the paste
// settings' size on the panel. The pane and point are not used; 0.
int16_t SetTileTarget(int16_t pane, float x, float y);
// The real size of the previous texture file (a ".ktb" with a size record) in real sizes of the
// tile texture file; false when either has no such record.
bool GetTileRepeat(const QString& previousFile, float& horizontal, float& vertical);
} // namespace tessaline::QW_UICTL
