#include "lighting/LightViewControl.h"

namespace tessaline {

LightViewControl::LightViewControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LightPalette"));
}
void LightViewControl::InitControls() {
    initialised_ = true;
}
// Nothing is recorded or selected on the palette yet, so leaving it has nothing to end.
void LightViewControl::Deactive(int16_t) {}

SunnyPaletteControl::SunnyPaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SunnyPalette"));
}
void SunnyPaletteControl::InitConrol() {
    initialised_ = true;
}
void SunnyPaletteControl::Deactive(int16_t) {}

} // namespace tessaline
