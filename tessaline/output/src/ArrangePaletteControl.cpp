#include "output/ArrangePaletteControl.h"

namespace tessaline {

ArrangePaletteControl::ArrangePaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArrangePalette"));
}
void ArrangePaletteControl::InitConrol() {
    initialised_ = true;
}
// No preview runs on the palette yet, so leaving it has nothing to stop.
void ArrangePaletteControl::Deactive() {}

} // namespace tessaline
