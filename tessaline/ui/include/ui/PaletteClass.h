// The palette model of the bottom palette: the kinds, their folder tabs and listed files.
#pragma once

#include <cstdint>

namespace tessaline {

class PaletteClass {
public:
    // The number of folder tabs of the current palette and the current one.
    int16_t TabNum() const { return tabNum_; }
    int16_t TabPos() const { return tabPos_; }
    void SetTabPos(int16_t tab) { tabPos_ = tab; }

private:
    int16_t tabNum_ = 0;
    int16_t tabPos_ = 0;
};

namespace MainWindow {
// Made when the main window is created; true once made.
bool CreatePaletteModel();
PaletteClass& PaletteModel();
} // namespace MainWindow

} // namespace tessaline
