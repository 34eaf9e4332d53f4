#include "output/ArrangePaletteControl.h"

namespace tessaline {

ArrangePaletteControl::ArrangePaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArrangePalette"));
}
void ArrangePaletteControl::InitConrol() {
    initialised_ = true;
}
// least form: no preview runs on the palette yet, so leaving it has nothing to stop. Owner:
// output/, the image arrangement palette.
void ArrangePaletteControl::Deactive() {}

} // namespace tessaline
