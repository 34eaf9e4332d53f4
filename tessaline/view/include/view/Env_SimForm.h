// "色覚・白内障シミュレーション" (type 0) and "特殊効果" (type 1): the colour-vision and cataract
// simulation of the perspective view and, in the second form, the display effects wireframe,
// outline emphasis, white model and section. It edits the caller's status array only.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tessaline {

class SliderControl;

class Env_SimForm : public Form, public DefaultInstance<Env_SimForm> {
public:
    Env_SimForm();

    static bool Opened();
    // True after OK (for type 0 only when the simulation can run); the array then holds the
    // chosen values, else the values at opening.
    static bool Execute(QWidget* owner, int16_t type, std::vector<int16_t>& status);
    // 0 the simulation can run, 1 no suitable video card, 2 an unsuitable drawing mode.
    static int32_t CheckSimulationEnvironment();

    ControlArray<QCheckBox> Check;
    ControlArray<QLabel> Pic;
    ControlArray<QGroupBox> GroupFrame;
    ControlArray<QLabel> StrengthLabel;
    ControlArray<QLabel> MessageLabel;
    QRadioButton* OptionPType = nullptr;
    QRadioButton* OptionDType = nullptr;
    SliderControl* SliderStrength = nullptr;
    QLabel* NoticeLabel = nullptr;
    QLabel* DlgLabel = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    void Check_Click(int16_t index);
    void Pic_Click(int16_t index);
    void UpdateItemEnabling(int16_t index);

protected:
    void CreateControls() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArrangeForDialogType(int16_t type);
    void ShowItemStatus(int16_t index);
    void ReadItemStatus();
    void ShowEnvironmentNotice(int32_t result);
    void UpdateStrengthTip();

    std::vector<int16_t> atOpening_, result_;
    bool confirmed_ = false;
};

} // namespace tessaline
