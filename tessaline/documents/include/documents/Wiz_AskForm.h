// Wiz_AskForm: the question asked before a wizard part is handed back to its wizard ("確認"),
// with the box that stops it being asked again ("ShowWizardDeleteDialog" under Environment).
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaline {

class Wiz_AskForm : public Form, public DefaultInstance<Wiz_AskForm> {
public:
    Wiz_AskForm();
    // True to go on with the re-edit of `part`. Old data (an earlier version's floor plan) is
    // always asked about, with the warning that its colours and patterns go back.
    static bool Execute(int32_t part, const QString& header, bool oldData);
    // The setting, created as 1 when missing: 1 asks, 0 answers yes without asking.
    static int32_t GetShowWizardDeleteDialog();
    // The question's text for the part and header.
    static QString Message(int32_t part, const QString& header, bool oldData);

    QLabel* MsgLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QCheckBox* HidePanelCheck = nullptr;
    bool Result = false;

    void OKButton_Click();
    void CancelButton_Click();
    void HidePanelCheck_Click();

protected:
    void CreateControls() override;
    void Form_KeyPress(int32_t& KeyAscii) override;
};

} // namespace tessaline
