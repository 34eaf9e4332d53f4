// The output range step guide: a modeless window over the main window that walks the user
// through the section lines (step 0), the view (step 1) and the trim rectangle (step 2).
#pragma once

#include <qtforms/Form.h>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace tessaline {

class OutputGuideForm : public Form, public DefaultInstance<OutputGuideForm> {
public:
    OutputGuideForm();

    // least form: the guide shows its step text and Next, Back, Redo and Cancel; its pictures
    // and the hide-next-time switch are not built yet. Owner: output/, the step guide.
    static void ShowDialog(QWidget* owner, int32_t step, int32_t option);
    static void SetDialogStep(int32_t step);
    static void UpdateCtrlEnabled();
    // Closes without a question when ask is false; false when the user kept it open.
    static bool OnCancel(bool ask, int32_t command);
    static bool m_bActive() { return InstanceIfLoaded() && InstanceIfLoaded()->isVisible(); }

    int32_t Step() const { return step_; }
    void NextCmd_Click();
    void BackCmd_Click();
    void RedoCmd_Click();
    void CancelCmd_Click();

    QLabel* StepLabel = nullptr;
    QPushButton* NextCmd = nullptr;
    QPushButton* BackCmd = nullptr;
    QPushButton* RedoCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

protected:
    void CreateControls() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void Close(int32_t command);
    int32_t step_ = 0, option_ = 0;
};

} // namespace tessaline
