// The bottom palette's kind as menus, buttons, tabs, navigation and layout ask for it, with
// walk-through beginning and ending together with the walk palette; the return of the main
// window to a neutral state; and the redraw timer that lets the other panes catch up after a
// drag in one.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the ui folder's state (ui/UiState.h).
struct MainWindowPaletteModeValues {
    // The last mode asked of SelectPaletteMode.
    int32_t RequestedPaletteMode = 0;
    // -1 while a walk path is being recorded (the walk's recorder sets it).
    int16_t WalkRecording = 0;
    // The walk palette's state kept while walking: the placement layer when the walk palette came
    // up (the touch-down's floor outside a house from the floor plan), the joystick (-1 released)
    // and the play slider's start left, set by the walk palette's layout.
    int32_t WalkStartLayer = 0;
    int16_t WalkJoyState = -1;
    int16_t WalkPlaySliderStart = 206;
};

// 0 refreshes the current kind; 1 parts, 2 texture, 3 colour; 4 the walk palette and
// walk-through; other kinds go to Pal_ChangePalette. Ignored while a walk path is recorded.
void SelectPaletteMode(int16_t mode);
// Ends picking, the simulation, playback, walk-through, the special palettes and the
// setback-line check, and resets the print settings and the output range.
void Mai_ForceEditCancel();
// The tick of RedrawTimer: one tick per start; with a pane's redraw pending the others follow.
void RedrawTimer_Timer();

} // namespace tessaline::MainWindow
