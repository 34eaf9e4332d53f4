// The palette user controls of lights and sunlight on the bottom palette: the light palette and
// the daylight palette. The main window creates each once over its base picture box and
// initialises it; leaving the palette deactivates it.
#pragma once

#include "lighting/SunnyPaletteControl.h"

#include <QWidget>

#include <cstdint>

namespace tessaline {

class LightViewControl : public QWidget {
public:
    explicit LightViewControl(QWidget* parent = nullptr);
    // Sets the palette up after it is created.
    void InitControls();
    // Rebuilds the trees from the engine's lights; true re-applies the remembered choice.
    void UpDateData(bool restoreSelection);
    // Shows the current light's values again after it changed elsewhere.
    void UpdateCurrentLight();
    // After an undo or redo step of type 36 or 37.
    void Undo(int32_t undoType);
    // Leaves the light palette: ends its undo record and clears the current light.
    void Deactive(int16_t flag);
    void SetLightEditMode(bool on);
    void SelectParts(int32_t part);
    void MoveLight(int16_t pane, int32_t x, int32_t y, int32_t mouseX, int32_t mouseY,
                   bool dragEnd);
    bool Initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

} // namespace tessaline
