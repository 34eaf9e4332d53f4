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

SunnyPaletteControl::SunnyPaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SunnyPalette"));
}
void SunnyPaletteControl::InitConrol() {
    initialised_ = true;
}
// least form: the daylight palette changes nothing yet. Owner: lighting/, the daylight palette.
void SunnyPaletteControl::UpDateData() {}
// least form: the daylight palette changes nothing yet, so leaving it has nothing to end.
// Owner: lighting/, the daylight palette.
void SunnyPaletteControl::Deactive(int16_t) {}
// least form: no animation runs yet. Owner: lighting/, the daylight palette.
void SunnyPaletteControl::Abort() {}
// least form: no animation runs yet. Owner: lighting/, the daylight palette.
void SunnyPaletteControl::Play() {}
// least form: no check point is kept yet. Owner: lighting/, the sunlight check.
void SunnyPaletteControl::SetPosition(int32_t, int32_t, bool) {}
// least form: no check point is kept yet. Owner: lighting/, the sunlight check.
void SunnyPaletteControl::CancelDiag() {}
// least form: the model's sun settings are not read yet. Owner: lighting/, the daylight palette.
void SunnyPaletteControl::SaveFileSettingsToRegistry() {}

} // namespace tessaline
