// "動作伝播ルートの設定": the motion propagation route of the selected part, the ordered parts
// whose motions start with its own when it is double-clicked. The dialog edits its own copy
// and writes the route to the engine on OK.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaline {

class RouteForm : public Form, public DefaultInstance<RouteForm> {
public:
    RouteForm();
    // Shows the dialog modally for the selected part.
    static void ShowModal();

    void RouteList_Click();
    void AddCommand_Click();
    void DelCommand_Click();
    void ClearCommand_Click();
    void OKCommand_Click();
    void CancelCommand_Click();

    QListWidget* RouteList = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* AddCommand = nullptr;
    QPushButton* DelCommand = nullptr;
    QPushButton* ClearCommand = nullptr;
    QPushButton* OKCommand = nullptr;
    QPushButton* CancelCommand = nullptr;
    std::vector<int32_t> RouteParts;
    int32_t RouteCount = 0;
    int32_t Owner = -1;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
};

} // namespace tessaline
