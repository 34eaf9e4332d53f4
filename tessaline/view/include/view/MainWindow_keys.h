// The main window's keys, seen before the control that has the focus.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowKeysValues {
    // True from the first walk key press until a key is released; while false the next press in
    // the walk-through first restarts the walk from the current camera.
    bool WalkKeyHeld = false;
    // The walk slider action the slider timer repeats (0/1 eye height, 2/3 line of sight, 6/7 step
    // threshold), -1 none; the walk palette's step buttons set it by their index (4/5 the field of
    // view), under the name they know it by.
    int16_t SliderAction = -1;
    int16_t& PressedArrowButton = SliderAction;
    // Walk code of the held walk key (below 1 none) and of the walk pad (-1 released); the main
    // timer's tick walks by it.
    int16_t WalkKeyCode = -1;
};

// Virtual key codes of the key and the shift state (1 Shift, 2 Ctrl, 4 Alt), compared whole.
// A key the window takes for itself comes back as 0, so the focused control does not see it.
void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
void Form_KeyUp(int16_t& KeyCode, int16_t Shift);
// The walk code of a key in the walk-through (-1 none).
int16_t WalkCodeForKey(int16_t keyCode, int16_t shift);
// Hands the main window's key presses and releases to the two handlers above.
void InstallFormKeyPreview();

} // namespace tessaline::MainWindow
