// The main window's keys, seen before the control that has the focus.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace tessaline::MainWindow {

// VB key codes of the key and the shift state (1 Shift, 2 Ctrl, 4 Alt).
// least form: only the walk keys of the walk-through set the walk code. Owner: view/, the main
// window's keyboard commands.
void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
// least form: only the walk keys end the walk step. Owner: view/, the main window's keyboard
// commands.
void Form_KeyUp(int16_t& KeyCode, int16_t Shift);
// The walk code of a key in the walk-through (-1 none).
int16_t WalkCodeForKey(int16_t keyCode, int16_t shift);
// Hands the main window's key presses and releases to the two handlers above.
void InstallFormKeyPreview();

} // namespace tessaline::MainWindow
