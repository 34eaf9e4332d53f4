// What the parts' editing, tree and property sheet ask of the lights above them: the lights a
// part carries, its light dialog, and the light and daylight palettes following an edit. The
// lighting folder fills it before any window exists; an entry left empty skips its step. Each
// entry keeps the name of the procedure it reaches.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::parts {

struct PartLights {
    // LIT_MAIN::GetLightSwitch, SwitchLight, DeletePartsLights, RefreshPartsLights and
    // OpenPartsLightDialog.
    int32_t (*GetLightSwitch)(int32_t light) = nullptr;
    void (*SwitchLight)(int32_t light, int32_t lightSwitch, bool update) = nullptr;
    void (*DeletePartsLights)(int32_t& part) = nullptr;
    void (*RefreshPartsLights)(int32_t& part, bool recurse) = nullptr;
    void (*OpenPartsLightDialog)(int32_t levelPart, int32_t light) = nullptr;
    // PartsLightForm::Execute: the light dialog of the selected part.
    void (*ExecutePartsLightForm)(bool withUndo, QWidget* sheet) = nullptr;
    // LightViewControl::Undo: the light palette follows an undo of a light.
    void (*UndoLightPalette)(int32_t undoType) = nullptr;
    // MainWindow::SetLightEditMode and MainWindow::AbortSunnyPalette: the light palette's edit
    // mode left and a running daylight animation stopped when the select mode is chosen.
    void (*SetLightEditMode)(bool on) = nullptr;
    void (*AbortSunnyPalette)() = nullptr;
};
PartLights& PartLightsTable();

} // namespace tessaline::parts
