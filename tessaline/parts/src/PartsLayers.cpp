#include "parts/PartsLayers.h"

#include "shell/qw_main/redraw.h"

#include <QWidget>

namespace tessaline::QW_MAIN {
// least form: only the mode is kept; there is no layer combo to switch yet. Owner: parts/, the
// levels and layers.
void SetPartsLayerMode(int16_t mode) { PartsLayerMode = mode; }

void SetWindowZOrder(QWidget* window, int32_t insertAfter) {
    if (!window || (insertAfter != -1 && insertAfter != -2))
        return;
    const bool top = insertAfter == -1;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == top)
        return;
    // Changing the flag hides a shown window; it comes back where it was.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    if (shown)
        window->show();
}
} // namespace tessaline::QW_MAIN
