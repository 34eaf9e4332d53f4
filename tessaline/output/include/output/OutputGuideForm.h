// "出力範囲登録": the modeless step guide over the perspective pane that walks the user through
// the section lines (step 0), the view (step 1) and the trim rectangle (step 2) of an output
// range, with a picture per step, Back, Next, Redo and Cancel, and a toggle that shrinks it to
// its buttons. The editor hears how it closed (OutPutRange::OnGuideClose).
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QPushButton;

namespace tessaline {

class PictureButton;

class OutputGuideForm : public Form, public DefaultInstance<OutputGuideForm> {
public:
    // How the guide closed: 1 finished, 2 redo (stays open), 3 cancelled, 4 back to the list.
    enum GuideCloseCommand : int32_t {
        kCloseNone = 0, kCloseFinished = 1, kCloseRedo = 2, kCloseCancelled = 3, kCloseBack = 4
    };

    OutputGuideForm();

    // Options: 0 a new range, 1 edit the target range, 2 back from the register page.
    static bool ShowDialog(QWidget* owner, int32_t step, int32_t option);
    static int32_t HideDialog();
    static void UpdateCtrlEnabled();
    static void SetDialogStep(int32_t step);
    static void CalcDialogPosition(int32_t& left, int32_t& top);
    // Asks first when ask is true; false when the user kept it open.
    static bool OnCancel(bool ask, int32_t command);
    static bool m_bActive();
    static int32_t GuideStep();

    int32_t Step() const { return step_; }
    void NextCmd_Click();
    void BackCmd_Click();
    void RedoCmd_Click();
    void CancelCmd_Click();
    void MiniButton_Click();

    ControlArray<QWidget> BasePicture{QStringLiteral("BasePicture")};
    QLabel* GuideImage = nullptr;
    QWidget* ButtonBasePicture = nullptr;
    QPushButton* NextCmd = nullptr;
    QPushButton* BackCmd = nullptr;
    QPushButton* RedoCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    PictureButton* MiniButton = nullptr;

protected:
    void CreateControls() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void LayoutControls();
    void ApplyMiniMode();
    bool GoToStep(int32_t step, int32_t option);
    void ShowStepPicture(int32_t step);
    bool BeginStep(int32_t step, int32_t option);
    bool EndStep(int32_t option);
    int32_t step_ = 0, closeCommand_ = 0;
};

} // namespace tessaline
