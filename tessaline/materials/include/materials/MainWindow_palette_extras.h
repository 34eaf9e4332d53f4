// What the palette's item press asks of the palette extras: the item property window, the
// item context menu, the colour command buttons and the texture paste combos.
#pragma once

#include <ui/SRCH_MAIN.h>

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// The item property window (the Specpane library) beside the navigation panel; closing it also
// forgets the pressed item.
void ClosePropWindow();
// Its place: right of the navigation panel (its folded width for the compact type), at the top
// of the palette panel, in screen pixels.
void GetPropertyWindowPosition(int32_t& left, int32_t& top);
// kind 1 texture, 0 parts.
void ShowItemPropertyWindow(int16_t kind, QString& path);
// kind 1 texture, 0 parts: the property window of an internet-search item.
void ShowItemPropertyWindowFromRecord(int16_t kind, SRCH_MAIN::CatalogueAttributes& record);
// The item's context menu (PaletteContextMenu.cpp).
void ShowPaletteContextMenu(const QString& folder, const QString& name);
// The colour list's new, edit and delete buttons enabled for the tab and selection shown.
void UpdateColorEditButtons();
} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// The texture file a paste will use (the palette's selected item, or a file dropped from
// outside) handed to the tiling and the paste settings; the flag is not used.
void Mai_SetTextureComboStatus(int16_t mode);
// The four paste combos show the paste settings' indexes and enabling; their change events
// are ignored meanwhile.
void Mai_UpdateTexComboList();
// "背景設定(&B)...": the background chooser, applied as one undo step.
void BackImageMenu_Click();
// The colour palette's buttons: 0 new colour, 1 edit the selected colour, 2 delete it
// (PaletteButtons.cpp).
void CmdColMak_Click(int16_t Index);
// Whether a face of the scene uses the texture file (the path compared exactly).
bool IsTextureInUse(const QString& path);
// Removes the path (compared exactly) from the first 30 lines of the history list of palette
// kind 1 (textures) or 2 (parts); the list is written anew beside itself and renamed.
void RemoveFromHistory(int16_t kind, const QString& path);
} // namespace tessaline::MainWindow
