// What the palette's item press asks of the palette extras: the item property window, the
// item context menu, the colour command buttons and the texture paste combos.
#pragma once

#include <ui/SRCH_MAIN.h>

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// least form: the item property window, its context menu and the colour command buttons' state
// are not built yet; each does nothing. Owner: the palette extras (palette buttons,
// property window) and the palette library management (context menu).
void ClosePropWindow();
// kind 1 texture, 0 parts.
void ShowFilePropertyWindow(int16_t kind, const QString& path);
// kind 1 texture, 0 parts: the property window of an internet-search item.
void ShowSearchItemPropertyWindow(int16_t kind, const SRCH_MAIN::CatalogueAttributes& record);
void ShowPaletteContextMenu(const QString& folder, const QString& name);
void UpdateColorCommandButtons();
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
} // namespace tessaline::MainWindow
