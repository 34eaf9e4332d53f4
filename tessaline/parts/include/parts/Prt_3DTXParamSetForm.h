// The older file format's part parameters, of which only the light fields take part in the
// program: whether the part has a light, its kind, colour, radiation and angles. The part-light
// helpers enable and grey them; the box's and the colour list's clicks call those helpers.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tessaline {

class Prt_3DTXParamSetForm : public Form, public DefaultInstance<Prt_3DTXParamSetForm> {
public:
    Prt_3DTXParamSetForm();

    QCheckBox* LightChk = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    ControlArray<QLabel> LightLbl;
    QLineEdit* LightNameText = nullptr;
    QComboBox* LightColorCmb = nullptr;
    QLabel* LightColorLabel = nullptr;
    QPushButton* LightPalletCmd = nullptr;
    ControlArray<QRadioButton> LightKndOpt;
    QLineEdit* LengthText = nullptr;
    QComboBox* LightRadioCmb = nullptr;
    ControlArray<QSlider> LightRadioSld;
    ControlArray<QLineEdit> LightRadioText;

    void LightChk_Click();
    void LightColorCmb_Click();

protected:
    void CreateControls() override;
};

} // namespace tessaline
