/*
 * Stores the line drawing mode, then redraws so the views show it.
 */
#include "shell/qw_main/redraw.h"

namespace tessaline::QW_MAIN {

void SetDrawLinesMode(int32_t mode) {
    DrawLinesMode = mode;
    RedrawAllViews();
}

} // namespace tessaline::QW_MAIN
