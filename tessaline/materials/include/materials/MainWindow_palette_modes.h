// What the command mode asks of the bottom palette and its tool modes: the eyedropper, the
// daylight simulation, the light edit mode, the light and background undo button, the
// palette's tab position and the navigation twins of the modelling toolbar buttons.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {
// The eyedropper: 0 start, 1 pick at (x, y) of the perspective pane, -1 end, -2 put its
// buttons' pictures back (PaletteEyedropper.cpp).
void Mai_SpuitExecute(int16_t step, float x, float y);
// The light and background undo button shows its picture while the last undo record is a
// lights-and-backgrounds preset drop.
void UpdateLightAndBackUndo();
// The tab position of the palette kind shown.
int16_t GetPalInfoTabpos();
// The navigation bar and button of a modelling toolbar button; false when it has no twin.
bool ToolbarIndexToNaviIndex(int16_t button, int16_t& bar, int16_t& naviButton);
} // namespace tessaline::MainWindow
