#include "lighting/LightViewControl.h"

namespace tessaline {

LightViewControl::LightViewControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LightPalette"));
}
void LightViewControl::InitControls() {
    initialised_ = true;
}
// least form: the palette lists no lights yet. Owner: lighting/, the light palette.
void LightViewControl::UpDateData(bool) {}
// least form: the palette shows no light yet. Owner: lighting/, the light palette.
void LightViewControl::UpdateCurrentLight() {}
// least form: the palette keeps no choice to re-apply yet. Owner: lighting/, the light palette.
void LightViewControl::Undo(int32_t) {}
// least form: nothing is recorded or selected on the palette yet, so leaving it has nothing to
// end. Owner: lighting/, the light palette.
void LightViewControl::Deactive(int16_t) {}
// least form: the palette has no edit mode yet. Owner: lighting/, the light palette.
void LightViewControl::SetLightEditMode(bool) {}
// least form: the palette follows no selection yet. Owner: lighting/, the light palette.
void LightViewControl::SelectParts(int32_t) {}
// least form: the palette shows no light yet. Owner: lighting/, the light palette.
void LightViewControl::MoveLight(int16_t, int32_t, int32_t, int32_t, int32_t, bool) {}

} // namespace tessaline
