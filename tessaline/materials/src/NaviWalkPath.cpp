#include "materials/NaviModes.h"

#include <animation/LocusForm.h>
#include <animation/WalkState.h>

namespace tessaline::MainWindow {
int32_t NaviWalkPathIndex() { return PlayPathIndex; }
void StopNaviWalkRecording() { StopRegister_Click(); }
} // namespace tessaline::MainWindow

namespace tessaline {
// least form: see animation/LocusForm.h.
void LocusForm::ShowAutoPlay(int32_t) {}
} // namespace tessaline
