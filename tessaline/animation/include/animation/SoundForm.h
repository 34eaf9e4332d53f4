// "効果音の設定": the four sound effects of a part motion (start and end of the forward and of
// the backward movement), written to the engine on OK.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class SoundForm : public Form, public DefaultInstance<SoundForm> {
public:
    SoundForm();
    // Fills the dialog from the motion of the model and shows it modally; a motion of one key
    // only offers the forward start.
    static void SoundSet(int32_t model, int32_t keyCount);

    void RefButton_Click(int16_t Index);
    void RestoreCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void ShowSoundFiles();

    ControlArray<QLineEdit> FileNameText;
    ControlArray<QPushButton> RefButton;
    ControlArray<QLabel> CaptionLabel;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    int32_t SoundModel = -1;
    std::array<QString, 4> SoundFiles;

protected:
    void CreateControls() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
};

} // namespace tessaline
