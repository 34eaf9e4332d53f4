// Diag_SLGuide, "地点指定": the guide that explains the sunlight check's steps when the check
// starts; "do not show again" keeps it away ("SLDiagGuideNoMoreShow").
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaline {

class Diag_SLGuide : public Form {
public:
    Diag_SLGuide();

    ControlArray<QLabel> LabelStep1{QStringLiteral("LabelStep1")};
    QLabel* Image1 = nullptr;
    QCheckBox* NoMoreCheck = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // 2 without showing while the guide is switched off (unless forced); else 1 after OK, 0
    // after Cancel or closing. Mode 0 words the first step for the floor plan.
    int32_t Execute(QWidget* owner, int32_t mode, bool forceShow);
    bool IsNoMoreShow() const { return flag_ == 1; }
    int32_t ResetSettings();

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    void WriteFlag();
    int32_t result_ = 0, flag_ = 0, mode_ = 0;
};

} // namespace tessaline
