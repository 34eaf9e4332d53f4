#include "materials/MainWindow_navi.h"

namespace tessaline::MainWindow {
// least form: the setback-line check never starts, so ending it changes nothing. Owner:
// materials/, the setback-line check of the navigation panel.
void SwitchShasenCheck(int16_t flag) { (void)flag; }

// least form: the palette does not check textures yet. Owner: materials/, the material palette.
void SetPaletteTextureCheck(bool on) { (void)on; }
} // namespace tessaline::MainWindow
