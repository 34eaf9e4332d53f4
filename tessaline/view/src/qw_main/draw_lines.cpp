#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include "shell/QW_UTIL_reg.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_MAIN {

void SetDrawLinesMode(int32_t mode) {
    if (mode == View().DrawLinesMode)
        return;
    // The engine's camera-mark and path diagrams would stay on the panes once the program
    // draws them itself.
    if (View().DrawLinesMode == 1)
        for (int32_t pane = 0; pane <= 3; ++pane)
            for (int32_t diagram : {1, 0, 3})
                Kxi_DeleteDiagram(pane, diagram);
    // The dialog that changes the mode redraws the panes once it closes.
    View().DrawLinesMode = mode;
}

void LoadDrawLinesMode(int32_t key) {
    int32_t mode = 1;
    QW_UTIL::GetRegLong(key, QStringLiteral("DrawLinesMode"), mode, 1);
    View().DrawLinesMode = mode;
}

} // namespace tessaline::QW_MAIN
