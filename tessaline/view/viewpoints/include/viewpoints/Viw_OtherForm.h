// "その他の視点": every registered view and the eight fixed presets in one list; a click
// previews the view without an undo record, OK chooses it through the toolbar's viewpoint combo,
// Cancel returns to the camera at opening.
#pragma once

#include <qtforms/Form.h>

#include <QVector>

#include <cstdint>

class QListWidget;
class QPushButton;

namespace tessaline {

class Viw_OtherForm : public Form, public DefaultInstance<Viw_OtherForm> {
public:
    Viw_OtherForm();

    QListWidget* ViewNameList = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void ViewNameList_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    // The item data of the entries: a registered view's index, or -1 to -8 for the presets.
    QVector<int32_t> ItemData() const;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Camera {
        float eye[3]{}, dir[3]{};
        float fov = 0, bank = 0, dist = 0;
    } kept_;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "その他...": the list of all viewpoints.
void OtherViewData_Click();
} // namespace tessaline::MainWindow
