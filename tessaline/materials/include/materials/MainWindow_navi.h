// The navigation and palette buttons of the main window as the toolbars see them.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// The modelling toolbar index of a button of the modelling palette bars ModelingNavi(bar);
// -1 when the button stands for none.
void NaviIndexToToolbarIndex(int16_t bar, int16_t button, int16_t& toolIndex);
// Puts the normal pictures back on the navigation and palette buttons that show a hover
// picture.
void ResetNaviHoverImages(bool all, int16_t a, int16_t b);
// Empty operations: the modelling palette bars open and close with nothing else.
void OpenModelingNavi();
void CloseModelingNavi();

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// Switches the bottom palette to a kind (1 parts, 2 texture, 3 colour as asked; stored with 1
// and 3 exchanged); 0 keeps the current kind. Leaving the light, daylight or arrangement
// palette deactivates it; going to a kind of 5 to 8 or 12 keeps the kind left in
// PrvPaletteType (3 when it leaves the walk palette).
void Pal_ChangePalette(int16_t& kind);
} // namespace tessaline::MainWindow
