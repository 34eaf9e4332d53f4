#include "lighting/LIT_MAIN.h"

namespace tessaline::LIT_MAIN {
// least form: no sub light is made; the engine's two lights light the model. Owner: lighting/,
// the lights.
int32_t CreateSubLight(int32_t index) {
    (void)index;
    return -1;
}
// least form: no second sub light is made. Owner: lighting/, the lights.
int32_t CreateSubLight2(int32_t index) {
    (void)index;
    return -1;
}
} // namespace tessaline::LIT_MAIN

namespace tessaline::MainWindow {
// least form: the daylight palette keeps no settings yet. Owner: lighting/, the daylight
// palette.
void ResetSunnyPalette(int16_t mode) { (void)mode; }
} // namespace tessaline::MainWindow
