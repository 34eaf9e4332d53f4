#include "materials/NaviModes.h"

#include <animation/WalkState.h>

namespace tessaline::MainWindow {
int32_t NaviWalkPathIndex() { return PlayPathIndex; }
void StopNaviWalkRecording() { StopRegister_Click(); }
} // namespace tessaline::MainWindow
