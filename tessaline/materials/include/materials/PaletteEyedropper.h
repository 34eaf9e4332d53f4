// The palette's selection made by program (by index, by file name, by folder pattern) and the
// eyedropper, which picks a texture or colour from the perspective pane and selects it in the
// palette's in-use tab.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct PaletteEyedropperValues {
    // The selected item before the last selection made by program.
    int32_t PrevSelectedItem = -1;
};

// Selects item index of the current tab and scrolls the strip to its row.
void Mai_SelectPaletteFromIndex(int32_t index);
// Scrolls to the first item whose folder matches both patterns (case ignored); the selection
// stays.
void Mai_ScrollPaletteWithKeyWord(const QString& keyWord1, const QString& keyWord2);

// The eyedropper buttons: 0 colour panel, 1 texture panel, 2 style palettes (no eyedropper).
void WebExecCmd_MouseDown(int16_t Index, int16_t Button);
void WebExecCmd_MouseMove(int16_t Index);
void WebExecCmd_MouseUp(int16_t Index, int16_t Button);

void ConnectEyedropperEvents();

// The bottom palette's tabs again from the library folders of the registry, each kind on its
// start tab, and the shown palette's tab listed and drawn.
void Mai_UpdateTab();

} // namespace tessaline::MainWindow
