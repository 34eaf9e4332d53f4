// "範囲指定立面図出力": the one-page guide shown before the ranged elevation print and the
// output-range settings, which the user may switch off for later (kept under Environment).
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaline {

class OutputRangeAboutForm : public Form, public DefaultInstance<OutputRangeAboutForm> {
public:
    OutputRangeAboutForm();

    // -1 go on, 0 stop; without showing anything (-1) while the guide is switched off.
    static int16_t Execute(QWidget* owner);
    static bool GetShowStepGuideFromRegistry();

    void NextCmd_Click();
    void CancelCmd_Click();
    void HideCheck_Click();

    QLabel* AboutImage = nullptr;
    QCheckBox* HideCheck = nullptr;
    QPushButton* NextCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    bool showGuide_ = true;
    int16_t result_ = 0;
};

} // namespace tessaline
