// LIT_MAIN: the scene's lights as the main window makes them: the sub lights that light a new
// model from the viewer's side, and the daylight palette's reset.
#pragma once

#include <cstdint>

namespace tessaline::LIT_MAIN {
// Make the sub light (and the second sub light) again; the light's index, -1 when none was made.
int32_t CreateSubLight(int32_t index);
int32_t CreateSubLight2(int32_t index);
} // namespace tessaline::LIT_MAIN

namespace tessaline::MainWindow {
// Puts the daylight palette back to its start (0: for a new model).
void ResetSunnyPalette(int16_t mode);
} // namespace tessaline::MainWindow
