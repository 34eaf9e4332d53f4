#include "view/MainWindow_viewbars.h"

#include "view/MainWindow_view.h"

#include <controls/Bar3DCR3.h>
#include <shell/MainWindow_controls.h>

namespace tessaline::MainWindow {

void SetViewChangeToolbarStateByIndex(int16_t toolbar, int16_t button) {
    auto& bars = Controls().ViewBar;
    if (!bars.Exists(toolbar) || (button != 0 && button != 1))
        return;
    controls::Bar3DCR3& bar = bars(toolbar);
    bar.SetButtonState(button, 1);
    bar.SetButtonState(int16_t(1 - button), 0);
}

void SetViewChangeToolbarState() {
    if (DirectionMode != 1 && DirectionMode != 2)
        return;
    SetViewChangeToolbarStateByIndex(5, FrontOrBack != 0 ? 1 : 0);
    // ViewBar(6) holds left at 0 and right at 1.
    SetViewChangeToolbarStateByIndex(6, RightOrLeft != 0 ? 0 : 1);
}

} // namespace tessaline::MainWindow
