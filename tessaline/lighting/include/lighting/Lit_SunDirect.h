// Lit_SunDirect, "太陽方向指定": aims a light at the sun from a place, a season and an hour. OK
// computes the direction and elevation, hands them to the light dialog when it is open and to
// the caller of Execute, and keeps the three choices in the registry.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tessaline {

// The sun direction dialog's values, kept from one showing to the next.
struct Lit_SunDirectValues {
    float direction_ = 0, elevation_ = 0;
    int16_t result_ = 0;
};

class Lit_SunDirect : public Form, public DefaultInstance<Lit_SunDirect> {
public:
    Lit_SunDirect();

    QLabel* SeasonLabel = nullptr;
    ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    QLabel* timeLabel = nullptr;
    QComboBox* TimeCombo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PrefectureLabel = nullptr;
    QComboBox* PrefectureCombo = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Shows the dialog modally; -1 after OK with the angles of the last successful OK.
    static int16_t Execute(float& direction, float& elevation);
    static void LoadSunSettings(int32_t& season, int32_t& hour, int32_t& prefecture);
    static void SaveSunSettings(int32_t season, int32_t hour, int32_t prefecture);

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
};

} // namespace tessaline
