// The image arrangement palette user control of the bottom palette. The main window creates it
// once over its base picture box, may set its colours, and initialises it.
#pragma once

#include <QWidget>

#include <cstdint>

namespace tessaline {

class ArrangePaletteControl : public QWidget {
public:
    explicit ArrangePaletteControl(QWidget* parent = nullptr);
    void InitConrol();
    // Leaves the palette: stops the preview and restores the state.
    void Deactive();
    bool Initialised() const { return initialised_; }

    // Colours &HBBGGRR.
    int32_t TextColor() const { return textColor_; }
    void SetTextColor(int32_t c) { textColor_ = c; }
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t c) { backColor_ = c; }
    int32_t TextEnableColor() const { return textEnableColor_; }
    void SetTextEnableColor(int32_t c) { textEnableColor_ = c; }
    int32_t TextDisableColor() const { return textDisableColor_; }
    void SetTextDisableColor(int32_t c) { textDisableColor_ = c; }

    // 1 when the line drawing must be recalculated before the next arrangement.
    int16_t ReCalcWireFlag() const { return reCalcWireFlag_; }
    void SetReCalcWireFlag(int16_t flag) { reCalcWireFlag_ = flag; }

private:
    bool initialised_ = false;
    int32_t textColor_ = 0xFFFFFF, backColor_ = 0x575757, textEnableColor_ = 0xFFFFFF,
            textDisableColor_ = 0x808080;
    int16_t reCalcWireFlag_ = 0;
};

} // namespace tessaline
