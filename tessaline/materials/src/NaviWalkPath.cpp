#include "animation/AnimationState.h"
#include "materials/NaviModes.h"

#include <animation/LocusForm.h>
#include <animation/WalkState.h>

namespace tessaline::MainWindow {
// The auto-play list's entry chosen last, as the menu's auto play opens on it; the path in use
// on the walk palette is an engine id, no row of that list.
int32_t NaviWalkPathIndex() {
    return Animation().g_PlayWalkIndex;
}
void StopNaviWalkRecording() { StopRegister_Click(); }
} // namespace tessaline::MainWindow
