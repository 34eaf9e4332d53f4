// The image arrangement palette (bottom palette kind 14): one art effect with its strength, an
// outline strength and colour, brightness and contrast, and the output size (a sheet at a
// resolution, or pixels). Its start button renders the perspective at that size, runs the
// chosen effects of "Arrange/arrange.ini" over it and previews the result.
#pragma once

#include "output/ILUtil.h"
#include "output/OutputSize.h"

#include <qtforms/ControlArray.h>

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class PictureBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace controls {
class CMB3DCR3;
}

namespace tessaline {

class PictureButton;
class SliderControl;

struct ArrangeGroup {
    int32_t GroupNo = 0;
    QString Caption, Bitmap;
    std::vector<ArrangeButton> Buttons;
    int32_t ArrangeNum = 0;
};

class ArrangePaletteControl : public QWidget {
public:
    explicit ArrangePaletteControl(QWidget* parent = nullptr);
    ~ArrangePaletteControl() override;

    // Colours &HBBGGRR.
    int32_t TextColor() const { return textColor_; }
    void SetTextColor(int32_t c) { textColor_ = c; }
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t c) { backColor_ = c; }
    int32_t TextEnableColor() const { return textEnableColor_; }
    void SetTextEnableColor(int32_t c) { textEnableColor_ = c; }
    int32_t TextDisableColor() const { return textDisableColor_; }
    void SetTextDisableColor(int32_t c) { textDisableColor_ = c; }
    // 1 when the line drawing must be recalculated before the next outline.
    int16_t ReCalcWireFlag() const { return reCalcWireFlag_; }
    void SetReCalcWireFlag(int16_t flag) { reCalcWireFlag_ = flag; }
    bool Initialised() const { return initialised_; }

    void InitConrol();
    void UpDateData() { InitConrol(); }
    void UpdatePersSize(int32_t width, int32_t height);
    // Leaving the palette.
    void Deactive();
    void Abort() {}

    // The controls.
    PictureBox* PaletteBase = nullptr;
    ControlArray<PictureButton> ArtEffectBtn;
    ControlArray<SliderControl> ArtEffectSlider;
    SliderControl* OutlineSlider = nullptr;
    PictureBox* colorRect = nullptr;
    PictureButton* RefCmd = nullptr;
    ControlArray<SliderControl> ContrastSlider;
    PictureButton* ArrangeStartBtn = nullptr;
    ControlArray<QLabel> OpenGLMsgLabel;
    ControlArray<PictureBox> SizeBase;
    ControlArray<controls::CMB3DCR3> SizeOptionCombo;
    controls::CMB3DCR3* SheetSizeCombo = nullptr;
    ControlArray<QRadioButton> OrientationOption;
    ControlArray<PictureBox> OrientationImage;
    controls::CMB3DCR3* DPICombo = nullptr;
    QLineEdit* DPIText = nullptr;
    ControlArray<QLineEdit> MarginText;
    controls::CMB3DCR3* SizeByPixelCombo = nullptr;
    QLineEdit* WidthText = nullptr;
    QLineEdit* HeightText = nullptr;
    QCheckBox* FixedAspectRatioCheck = nullptr;
    PictureBox* FixedAspectRatioImage = nullptr;

    // The settings.
    int32_t ArtType = 0;
    std::array<int32_t, 3> ArtLevel{};
    int32_t OutlineLevel = 0;
    int32_t OutlineColor = 0;
    std::array<int32_t, 2> ContrastLevel{};
    OutputSize Size;
    std::vector<ArrangeGroup> Groups;
    // The last run's list.
    std::vector<ArrangeButton> SelectedArrange;
    int32_t SelectedCount = 0;

    // Handlers.
    void ArtEffectBtn_Click(int16_t index);
    void SizeOptionCombo_Change(int16_t index, int16_t value);
    void SheetSizeCombo_Change(int16_t value);
    void OrientationOption_Click(int16_t index);
    void SizeByPixelCombo_Change(int16_t value);
    void DPICombo_Change(int16_t value);
    void FixedAspectRatioCheck_Click();
    void RefCmd_Click();
    // Validates a text input as Enter or leaving it does.
    void ValidateText(QLineEdit* box);
    void ArrangeStartBtn_Click();

    // The arrangement's steps.
    void LoadArrangeIni(const QString& path);
    void ShowSettings();
    void ReadSettings();
    void ApplySizeByPixel();
    void UpdatePixelSize();
    void RunArrangement();
    int32_t UpdateSelectedArrange();
    bool FindArrangeButton(const QString& caption, const QString& command, int32_t value,
                           ArrangeButton& entry) const;
    static QString ColorToRGBText(int32_t colour);
    int32_t SaveArrangeImage(const QStringList& sources, const QStringList& results);
    // The screen size measured at creation (tests set another).
    void SetScreenSize(int32_t w, int32_t h) {
        screenW_ = w;
        screenH_ = h;
    }

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The text inputs: the focus selects their whole text, Enter validates and goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEffectControls();
    void CreateSizeControls();
    void PaintColoursAndCaptions();
    void ConnectControlEvents();
    void Lock(QLineEdit* box, bool locked);
    bool initialised_ = false, updating_ = false;
    int32_t textColor_ = 0xFFFFFF, backColor_ = 0x585858, textEnableColor_ = 0xFFFFFF,
            textDisableColor_ = 0x9C9C9C;
    int16_t reCalcWireFlag_ = 0;
    int32_t screenW_ = 0, screenH_ = 0;
    BinalizeSettings customBinalize_;
    DropShadowSettings customShadow_;
    LineSettings customLine_;
    ArtSettings customArt_;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// Shows the arrangement palette's base while the palette kind is 14, with the pane's size.
void ShowArrangePalette();
} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// The part or a part below it holds a shape.
bool PartHasShapes(int32_t part);
} // namespace tessaline::QW_MAIN
