// The first page of the full-screen output: the monitor to fill, whether to show the view in
// 3D (side by side), and how the full-screen view is operated (free viewing with the mouse or
// playback of a walk path). The choice is stored in "FullScreenSettings" by "次へ >>".
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tessaline {

class PictureButton;

class DisplaySelectForm : public Form, public DefaultInstance<DisplaySelectForm> {
public:
    DisplaySelectForm();
    ~DisplaySelectForm() override;

    // True after "次へ >>": the chosen display's name and rectangle (right and bottom
    // exclusive), the 3D check and the operation (0 free viewing, 1 path playback). On false
    // the outputs stay as they were.
    static bool Execute(QWidget* owner, QString& DisplayName, int32_t& DispTop,
                        int32_t& DispLeft, int32_t& DispBottom, int32_t& DispRight,
                        bool& ChkSbSHalf, int16_t& SelectMode);

    QLabel* TitleImage = nullptr;
    QLabel* ModeImage = nullptr;
    ControlArray<QLabel> MsgLabel{QStringLiteral("MsgLabel")};
    ControlArray<QLabel> Lab_SelectDisplay{QStringLiteral("Lab_SelectDisplay")};
    ControlArray<QGroupBox> OptionFrame{QStringLiteral("OptionFrame")};
    ControlArray<PictureButton> OperationButton{QStringLiteral("OperationButton")};
    QComboBox* DisplayCombo = nullptr;
    QCheckBox* Chk_Enable3DView = nullptr;
    QPushButton* Btn_Next = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void Btn_Next_Click();
    void Btn_Cancel_Click();
    void Chk_Enable3DView_Click();
    void OperationButton_Click(int16_t index);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void LayoutDialog();
    void ListDisplays();
    void ApplyStoredChoice();
    void LoadSettings();
    void SaveSettings();
    bool result_ = false;
};

} // namespace tessaline
