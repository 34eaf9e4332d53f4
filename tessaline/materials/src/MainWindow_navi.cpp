#include "materials/MainWindow_navi.h"

#include <lighting/LightViewControl.h>
#include <output/ArrangePaletteControl.h>
#include <shell/MainWindow_controls.h>
#include <shell/globals.h>
#include <shell/qw_main/navi.h>

namespace tessaline::MainWindow {

// The modelling palette bars carry no buttons.
void NaviIndexToToolbarIndex(int16_t, int16_t, int16_t& toolIndex) {
    toolIndex = -1;
}

void ResetNaviHoverImages(bool, int16_t, int16_t) {
    QW_MAIN::ResetNaviHoverPictures();
}

void OpenModelingNavi() {}
void CloseModelingNavi() {}

void Pal_ChangePalette(int16_t& kind) {
    if (kind == 0)
        return;
    const int16_t next = kind == 1 ? 3 : kind == 3 ? 1 : kind;
    const int16_t left = PaletteType;
    if (left != next) {
        MainWindowControls& c = Controls();
        if (left == 9 && c.LightPalette)
            c.LightPalette->Deactive(0);
        else if (left == 11 && c.SunnyPalette)
            c.SunnyPalette->Deactive(0);
        else if (left == 14 && c.ArrangePalette)
            c.ArrangePalette->Deactive();
    }
    if ((next >= 5 && next <= 8) || next == 12)
        PrvPaletteType = left == 4 ? 3 : left;
    PaletteType = next;
}

} // namespace tessaline::MainWindow
