// The bottom palette's kind as menus, buttons, tabs, navigation and layout ask for it, with
// walk-through beginning and ending together with the walk palette; and the return of the main
// window to a neutral state. The redraw timer's tick is the pane tools' (view/PaneTools.h).
#pragma once

#include "shell/PaletteKind.h"

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the ui folder's state (ui/UiState.h).
struct MainWindowPaletteModeValues {
    // The last mode asked of SelectPaletteMode.
    PaletteRequest RequestedPaletteMode = PaletteRequest::Current;
    // -1 while a walk path is being recorded (the walk's recorder sets it).
    int16_t WalkRecording = 0;
    // The walk palette's state kept while walking: the placement layer when the walk palette came
    // up (the touch-down's floor outside a house from the floor plan), the joystick (-1 released)
    // and the play slider's start left, set by the walk palette's layout.
    int32_t WalkStartLayer = 0;
    int16_t WalkJoyState = -1;
    int16_t WalkPlaySliderStart = 206;
};

// Current lays out the current kind again; Walk begins walk-through with the walk palette (and
// leaving it ends walk-through); every request goes to Pal_ChangePalette. Ignored while a walk
// path is recorded.
void SelectPaletteMode(PaletteRequest mode);
// Asks for the kind unless it is the one shown.
void ShowPaletteKind(PaletteKind kind);
// Ends picking, the simulation, playback, walk-through, the special palettes and the
// setback-line check, and resets the print settings and the output range.
void Mai_ForceEditCancel();
// A walk path is being recorded (-1) or not (0): the walk's recorder and the navigation say so.
void SetWalkRecording(int16_t recording);

} // namespace tessaline::MainWindow
