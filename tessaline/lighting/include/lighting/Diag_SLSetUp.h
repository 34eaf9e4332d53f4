// Diag_SLSetUp, "地点指定": asks at which height, in millimetres, the picked plan point of the
// sunlight check is tested, and keeps the last confirmed height as "SunDirHeight".
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Diag_SLSetUp : public Form {
public:
    Diag_SLSetUp();

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // The panel inside the frame that holds the height's caption, field and unit.
    QWidget* Picture1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* HeightText = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Shows the dialog modally over the owner; 1 after OK, 0 otherwise.
    int32_t Execute(QWidget* owner);
    float CheckHeight() const { return static_cast<float>(heightValue_); }
    void SetCheckHeight(float h);

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    // The last confirmed height from the settings, 0 when none was.
    void LoadHeight();
    // The height into the field, its whole text selected.
    void ShowHeight();
    // True when the field holds a number from -1000000 to 1000000.
    bool ValidateHeight() const;
    // The field's number, to the nearest whole millimetre.
    void ReadHeight();
    void SaveHeight();
    int32_t heightValue_ = 0;
    int32_t dialogResult_ = 0;
};

} // namespace tessaline
