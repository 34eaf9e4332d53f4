/*
 * Keeps the DivideLenMax setting in the registry key Environment, selecting the root before each
 * opening and closing the key afterwards.
 */
#include "shell/qw_main/divide.h"

#include "shell/qw_main/redraw.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_MAIN {

int32_t GetDivideLenMax() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 1000;
    // The value is read only if the check returns 0. When either call fails, 1000 is returned and
    // also stored, so later reads find it.
    if (Kxi_RegCheckValue(key, "DivideLenMax") != 0 ||
        Kxi_RegGetValueLong(key, "DivideLenMax", &v) != 0) {
        v = 1000;
        Kxi_RegSetValueLong(key, "DivideLenMax", v);
    }
    Kxi_RegCloseKey(key);
    return v;
}

void SetDivideLenMax(int32_t length) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "DivideLenMax", length);
    Kxi_RegCloseKey(key);
}

void SetDrawLinesMode(int32_t mode) {
    DrawLinesMode = mode;
    RedrawAllViews();
}

} // namespace tessaline::QW_MAIN
