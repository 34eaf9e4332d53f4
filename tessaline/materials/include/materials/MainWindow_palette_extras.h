// What the palette's item press asks of the palette extras: the item property window, the
// item context menu, the colour command buttons and the texture paste combos.
#pragma once

#include <ui/SRCH_MAIN.h>

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
// least form: the item property window, the colour command buttons and the paste combos are not
// built yet; each does nothing. Owner: the palette extras (palette buttons, property window).
void ClosePropWindow();
// kind 1 texture, 0 parts.
void ShowFilePropertyWindow(int16_t kind, const QString& path);
// kind 1 texture, 0 parts: the property window of an internet-search item.
void ShowSearchItemPropertyWindow(int16_t kind, const SRCH_MAIN::CatalogueAttributes& record);
// The item's context menu (PaletteContextMenu.cpp).
void ShowPaletteContextMenu(const QString& folder, const QString& name);
void UpdateColorCommandButtons();
void Mai_SetTextureComboStatus(int16_t mode);
void Mai_UpdateTexComboList();
// "背景設定(&B)...": the background picture dialog, with its own undo record.
// least form: the background picture dialog is not built yet. Owner: the background dialog of
// the palette extras.
void BackImageMenu_Click();
// The colour palette's buttons: 0 new colour, 1 edit the selected colour, 2 delete it.
// least form: does nothing. Owner: the palette extras (palette buttons).
void CmdColMak_Click(int16_t Index);
// Whether the scene uses the texture file on a face.
// least form: the file is among the texture files the model uses. Owner: the palette extras
// (item helpers).
bool IsTextureInUse(const QString& path);
// Removes the path from the history list of palette kind 1 (textures) or 2 (parts).
// least form: the list is rewritten without the path. Owner: the palette extras (item helpers).
void RemoveFromHistory(int16_t kind, const QString& path);
} // namespace tessaline::MainWindow
