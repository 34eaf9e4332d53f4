#include "view/MainWindow_projection.h"

#include <shell/qw_main/redraw.h>

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {
void SetPrj_Perspective() {
    Kxi_SetProjectionMode(0, 0, 0);
    QW_MAIN::RedrawViewsByKind(3);
}
} // namespace tessaline::MainWindow
