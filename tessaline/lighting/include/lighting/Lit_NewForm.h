// Lit_NewForm: the small modal dialog that asks for a light's name. Mode 0 creates the light
// itself, mode 1 renames the current entry of the light dialog, mode 2 only asks for a name.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

// The new light dialog's values, kept from one showing to the next.
struct Lit_NewFormValues {
    int32_t mode_ = 0;
};

class Lit_NewForm : public Form, public DefaultInstance<Lit_NewForm> {
public:
    Lit_NewForm();

    QLabel* NameLabel = nullptr;
    QLineEdit* NewLightName = nullptr;
    QPushButton* OkCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    // Shows the dialog modally; on OK the name takes the result name and the result is true.
    // light takes the light created in mode 0 (-1 otherwise).
    static bool Execute(int32_t mode, QString& name, int32_t& light);
    static void setLightNameMode(int32_t& mode);

    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    QString resultName_;
    int32_t resultLight_ = -1;
    bool ok_ = false;
};

} // namespace tessaline
