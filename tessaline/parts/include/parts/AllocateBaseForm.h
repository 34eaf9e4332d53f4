// "配置基準位置の設定": the placement base of the current selection (place on the base planes or
// attach to other objects, the plane of each view and the side of each plane). Changes apply at
// once; Cancel puts back what the dialog opened with, OK stores the values in the registry.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include "parts/CurrentSelection.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline {

class AllocateBaseForm : public Form, public DefaultInstance<AllocateBaseForm> {
public:
    AllocateBaseForm();

    ControlArray<QRadioButton> AllocateOption, DirOptionX, DirOptionY, DirOptionZ;
    ControlArray<QGroupBox> Frame1;
    ControlArray<QLineEdit> BaseText;
    ControlArray<QLabel> Label2;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void AllocateOption_Click(int16_t Index);
    void DirOption_Click(int axis, int16_t Index);
    void BaseText_LostFocus();
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelSteps(bool unload);
    void SetOkDefault(bool on);
    bool okDefault_ = true;
    // Set by Cancel: the box the focus leaves as the dialog goes is not read.
    bool closing_ = false;
    int16_t option_ = 0;
    QW_UTIL::Vector3D position_;
    std::array<int16_t, 3> sides_{};
};

} // namespace tessaline
