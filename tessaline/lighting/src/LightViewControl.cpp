#include "lighting/LightViewControl.h"

namespace tessaline {

LightViewControl::LightViewControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LightPalette"));
}
void LightViewControl::InitControls() {
    initialised_ = true;
}
// least form: nothing is recorded or selected on the palette yet, so leaving it has nothing to
// end. Owner: lighting/, the light palette.
void LightViewControl::Deactive(int16_t) {}

SunnyPaletteControl::SunnyPaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SunnyPalette"));
}
void SunnyPaletteControl::InitConrol() {
    initialised_ = true;
}
// least form: the daylight palette changes nothing yet, so leaving it has nothing to end.
// Owner: lighting/, the daylight palette.
void SunnyPaletteControl::Deactive(int16_t) {}

} // namespace tessaline
