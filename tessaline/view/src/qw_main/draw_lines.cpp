#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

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
    View().DrawLinesMode = mode;
    RedrawAllViews();
}

} // namespace tessaline::QW_MAIN
