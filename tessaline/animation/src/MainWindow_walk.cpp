#include "animation/MainWindow_walk.h"

#include "shell/MainWindow_menus.h"
#include "shell/globals.h"

namespace tessaline::MainWindow {

// least form: walk-through cannot be entered yet, so flag stays as it is. Owner: animation/,
// the walk-through.
void WalkThrough_Click(bool& flag) { (void)flag; }

// least form: walk-through is never entered, so there is nothing to leave. Owner: animation/,
// the walk-through.
void ExitWalkThrough_Click() {}

// least form: only the playing mark is cleared, no walk path plays yet. Owner: animation/, the
// walk path playback.
void ExitPlay_Click() { WalkPlaybackActive = 0; }

// least form: the turn never starts, so the stop requests only clear its mark. Owner:
// animation/, the walk round the outside.
void Mai_ControlExteriorTurn(int16_t mode) {
    if (mode == 1 || mode == 5)
        ExteriorTurnActive = false;
}

// least form: the walk palette has no sub-palette pictures yet. Owner: animation/, the walk
// palette.
void LoadWalkPalettePictures() {}

// least form: the walk palette has no slider yet. Owner: animation/, the walk palette.
void SetWalkSliderTravel() {}

int32_t Mai_LookDirection(float, float, float, float) { return -1; }
void WalkClickAction(int16_t, float, float, int16_t) {}
void Mai_SetSlider() {}
void Pal_ResizeWalkPalette() {}

// least form: the walk palette shows no method yet. Owner: animation/, the walk palette.
void SyncWalkPaletteMethod() {}
// least form: steps back to nothing yet. Owner: animation/, the walk-through.
void WalkUndoMenu_Click() {}
void ConnectWalkCommands() {
    SetMenuHandler(QStringLiteral("WalkUndoMenu"), [](int16_t) { WalkUndoMenu_Click(); });
}
// least form: no floors are listed yet. Owner: animation/, the walk-through.
void BuildWalkFloorTable() {}
// least form: only the playing mark is cleared. Owner: animation/, the walk path playback.
void StopCmd_Click() { WalkPlaybackActive = 0; }

} // namespace tessaline::MainWindow

namespace tessaline::ActionView {
// least form: no motion is shown mid-way yet. Owner: animation/, the motions.
void SwitchActionView(int32_t, int32_t, bool) {}
} // namespace tessaline::ActionView
