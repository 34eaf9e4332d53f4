// Col_NewForm ("新規作成"): asks for the name of a new colour of the model; OK has the colour
// list create it from the colour editor's current values and marks the model as changed.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Col_NewForm : public Form, public DefaultInstance<Col_NewForm> {
public:
    Col_NewForm();
    // Shows the dialog modally; whatever was created is in the colour list when it returns.
    static void ShowNewColorForm(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* NewColorName = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
};

} // namespace tessaline
