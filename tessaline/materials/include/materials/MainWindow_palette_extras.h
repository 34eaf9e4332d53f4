// What the palette's item press asks of the palette extras: the item property window, the
// item context menu, the colour command buttons and the texture paste combos.
#pragma once

#include <ui/SRCH_MAIN.h>

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// least form: the item property window, its context menu, the colour command buttons and the
// paste combos are not built yet; each does nothing. Owner: the palette extras (palette buttons,
// property window) and the palette library management (context menu).
void ClosePropWindow();
// kind 1 texture, 0 parts.
void ShowFilePropertyWindow(int16_t kind, const QString& path);
// kind 1 texture, 0 parts: the property window of an internet-search item.
void ShowSearchItemPropertyWindow(int16_t kind, const SRCH_MAIN::CatalogueAttributes& record);
void ShowPaletteContextMenu(const QString& folder, const QString& name);
void UpdateColorCommandButtons();
void Mai_SetTextureComboStatus(int16_t mode);
void Mai_UpdateTexComboList();
// "背景設定(&B)...": the background picture dialog, with its own undo record.
// least form: the background picture dialog is not built yet. Owner: the background dialog of
// the palette extras.
void BackImageMenu_Click();
} // namespace tessaline::MainWindow
