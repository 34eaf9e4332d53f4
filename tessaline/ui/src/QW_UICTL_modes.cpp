#include "ui/QW_UICTL_modes.h"

#include "parts/CurrentSelection.h"
#include "shell/globals.h"
#include "view/MainWindow_view.h"

namespace tessaline::QW_UICTL {

void SetCommandMode(int16_t mode) {
    CommandMode = mode;
    int32_t level = CurrentSelection().LevelPart;
    MainWindow::SetDirectionMode(level);
}

} // namespace tessaline::QW_UICTL
