// The palette user controls of lights and sunlight on the bottom palette: the light palette and
// the daylight palette. The main window creates each once over its base picture box and
// initialises it; leaving the palette deactivates it.
#pragma once

#include <QWidget>

#include <cstdint>

namespace tessaline {

class LightViewControl : public QWidget {
public:
    explicit LightViewControl(QWidget* parent = nullptr);
    // Sets the palette up after it is created.
    void InitControls();
    // Leaves the light palette: ends its undo record and clears the current light.
    void Deactive(int16_t flag);
    bool Initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

class SunnyPaletteControl : public QWidget {
public:
    explicit SunnyPaletteControl(QWidget* parent = nullptr);
    void InitConrol();
    // Leaves the daylight palette: stops the animation and ends its undo record.
    void Deactive(int16_t flag);
    bool Initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

} // namespace tessaline
