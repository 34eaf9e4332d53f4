// "パーツ配置基準点設定" / "原点設定": moves a part's reference point, axis by axis, to the centre
// of its bounding box, to an end of it, or to a typed distance from the centre, while the part
// stays where it is: its shapes and child parts shift the other way and its position takes the
// shift through its rotation and size.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline {

class Prt_OriginExForm : public Form, public DefaultInstance<Prt_OriginExForm> {
public:
    Prt_OriginExForm();

    // Mode 0 the selected part, 1 the current level part; returns when the dialog has closed.
    static void Execute(int16_t mode);
    // Moves the part's shapes and child parts by -d inside the part.
    static void ShiftPartContents(int32_t part, const std::array<double, 3>& d);

    QLabel* Titil_Label = nullptr;
    QGroupBox* FrameX = nullptr;
    QGroupBox* FrameY = nullptr;
    QGroupBox* FrameZ = nullptr;
    ControlArray<QRadioButton> Option_X, Option_Y, Option_Z;
    QLineEdit* Text_X = nullptr;
    QLineEdit* Text_Y = nullptr;
    QLineEdit* Text_Z = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void Option_Click(int axis, int16_t Index);
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadAxes();
    void ApplyOrigin();
    void RevertOrigin();
    void RoundSizeToDisplay();
    void ShiftContents(const std::array<double, 3>& d);
    std::array<double, 3> Shift();
    QLineEdit* Box(int axis) const;

    int16_t mode_ = 0;
    int32_t target_ = -1;
    std::array<float, 3> startMin_{}, startPosition_{};
    std::array<int, 3> choice_{};
    std::array<int32_t, 3> startValue_{};
    bool ok_ = false;
};

} // namespace tessaline
