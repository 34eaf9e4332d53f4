// Where tool windows open and how they stack: dialog positions kept in the registry as offsets
// of the dialog's lower-right corner from the main window's (twips), kept on the screen, and the
// topmost band of modeless tool windows.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace tessaline::QW_UICTL {
// Reads "<name>X" and "<name>Y" under "Environment"; a missing value gives 0; x and y stay when
// the key cannot be opened.
void LoadFormPosition(const QString& name, int32_t& x, int32_t& y);
void SaveFormPosition(const QString& name, int32_t x, int32_t y);
// left = mainRight + offsetX - width, top likewise; raised to 0, then moved back inside the
// right and bottom edges of the whole screen (the one that holds the main window's lower-right
// corner), last, so a dialog larger than the screen ends at a negative place.
void ClampFormToScreen(int32_t mainRight, int32_t mainBottom, int32_t width, int32_t height,
                       int32_t offsetX, int32_t offsetY, float& left, float& top);
// A shown window's frame moved inside its screen by the same rule, where it reaches beyond it
// (a frame the window manager adds, or a size the layout gave it when shown).
void KeepWindowOnScreen(QWidget* window);
} // namespace tessaline::QW_UICTL

namespace tessaline::QW_MAIN {
constexpr int32_t kHwndTopmost = -1, kHwndNoTopmost = -2;
// Puts a window into the topmost band (-1) or out of it (-2) without moving or sizing it; other
// values change nothing.
void SetWindowZOrder(QWidget* window, int32_t insertAfter);
} // namespace tessaline::QW_MAIN
