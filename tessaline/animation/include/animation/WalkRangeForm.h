// "ウォークスルーの接近距離調整(テスト用)": how near the walker comes to a double-clicked target
// (a fixed distance, a value over the tangent of half the field of view, or the eye height over
// it). The values stay in the main window until the program ends.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline {

class WalkRangeForm : public Form, public DefaultInstance<WalkRangeForm> {
public:
    WalkRangeForm();

    ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Text1_Change(int16_t index);
    void OKButton_Click();
    void CancelButton_Click();

    // Shows it modally for the current camera's field of view.
    static void Execute();

protected:
    void CreateControls() override;
    void Form_Load() override;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// Kept in the animation folder's state (animation/AnimationState.h).
struct WalkRangeValues {
    // The field of view in whole degrees the approach dialog words its texts by.
    int16_t g_WalkTestFovy = 0;
};
} // namespace tessaline::MainWindow
