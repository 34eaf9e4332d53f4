/*
 * Reports the palette's tab position and converts toolbar button numbers to navigation bar and
 * button indices.
 */
#include "materials/MainWindow_palette_modes.h"

#include <ui/PaletteClass.h>

namespace tessaline::MainWindow {
int16_t GetPalInfoTabpos() {
    return PaletteModel().TabPos();
}

bool ToolbarIndexToNaviIndex(int16_t button, int16_t& bar, int16_t& naviButton) {
    if (button < 1 || button > 14)
        return false;
    // Buttons run five to a bar and land on even indices: button 7 gives bar 1, index 2.
    bar = static_cast<int16_t>((button - 1) / 5);
    naviButton = static_cast<int16_t>(((button - 1) % 5) * 2);
    return true;
}
} // namespace tessaline::MainWindow
