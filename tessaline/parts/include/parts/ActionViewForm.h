// "動作途中で止める": chooses the time of its motion at which one part is shown frozen, with a
// slider in steps of 0.1 s, two step buttons and a typed time. "設定" keeps the time, "解除"
// releases the pose; closing the window takes every preview back.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>
#include <vector>

class PictureBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tessaline {

class ActionViewForm : public Form, public DefaultInstance<ActionViewForm> {
public:
    ActionViewForm();
    // -1 when the dialog was closed with "設定" or "解除", 0 otherwise.
    static int16_t Execute(int32_t part);

    void ApplyDisplayTime(double time, int16_t preview);
    void StepDisplayTime(int16_t index);
    double ReadTypedTime();

    void TimeShiftSlider_Scroll();
    void TimeText_LostFocus();
    void OKCmd_Click();
    void CancelCmd_Click();

    ControlArray<QLabel> TimeLabel;
    ControlArray<PictureBox> TimeShiftCmd;
    QLineEdit* TimeText = nullptr;
    QSlider* TimeShiftSlider = nullptr;
    QLabel* InfoLabel = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    static constexpr double kStep = 0.1;
    int32_t Part = -1, Model = -1, KeyCount = 0;
    std::vector<float> KeyTimes;
    double DisplayTime = 0;
    int32_t OwnDisplay = 0;
    int16_t SliderPosition = 0, SliderMaximum = 1;
    bool Ready = false, Result = false, Previewed = false;
    // Where the preview flag goes when the close box unloads the form before Execute reads it.
    bool* PreviewedOut = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStepImage(int16_t index, bool pressed);
    void SetSliderQuietly(int16_t value);
    void ShowTime(double time);
    bool LoadKeys();
};

} // namespace tessaline
