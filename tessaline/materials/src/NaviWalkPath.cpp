#include "animation/AnimationState.h"
#include "materials/NaviModes.h"

#include <animation/WalkState.h>

namespace tessaline::MainWindow {
int32_t NaviWalkPathIndex() {
    return Animation().PlayPathIndex;
}
void StopNaviWalkRecording() { StopRegister_Click(); }
} // namespace tessaline::MainWindow
