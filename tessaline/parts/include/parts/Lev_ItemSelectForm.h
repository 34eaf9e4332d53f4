// "表示項目の設定": which optional item nodes the parts tree shows, in two lists (shown, hidden)
// with buttons that move items between them. The flags live in the registry under
// "Environment" as "LevItemVisible0" to "LevItemVisible9".
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaline {

class Lev_ItemSelectForm : public Form, public DefaultInstance<Lev_ItemSelectForm> {
public:
    Lev_ItemSelectForm();

    // Loads the ten flags into LEV_PRT::ItemVisible (a missing value is created with 0).
    static void GetLevViewItem();
    static void SetLevViewItem();

    // 1 after OK, 0 after Cancel.
    int16_t clickOKCmd = 0;

    ControlArray<QLabel> Label1;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    ControlArray<QPushButton> CmdSelect;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void CmdSelect_Click(int16_t Index);
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
};

} // namespace tessaline
