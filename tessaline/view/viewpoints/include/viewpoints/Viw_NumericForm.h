// "視点数値設定" by numbers: the current camera as its eye point, look-at point, field of view and
// bank, typed and previewed; a registered view loaded into the fields, the numbers registered
// under a name, a registered view deleted. Cancel brings back the camera, plan centre and zoom
// of the moment it opened.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Viw_NumericForm : public Form, public DefaultInstance<Viw_NumericForm> {
public:
    Viw_NumericForm();

    void setViewData(float& camerax, float& cameray, float& cameraz, float& dirx, float& diry,
                     float& dirz, float& fovy1, float& bank1, float& dist1);
    void getViewData(float& camerax, float& cameray, float& cameraz, float& dirx, float& diry,
                     float& dirz, float& fovy1, float& bank1, float& dist1) const;
    // Shows it modeless on the current camera; camera changes elsewhere are written back into
    // it while it is open. No command of the window opens it.
    static void ShowForm();
    // Closes it as Cancel does.
    void CloseWindow();
    // Writes the edited camera into the eight fields.
    void ShowViewData();

    QGroupBox* DatabaseFrame = nullptr;
    QComboBox* ViewNameCombo = nullptr;
    ControlArray<QLineEdit> ViewDataText{QStringLiteral("ViewDataText")};
    QCheckBox* CameraModeCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* RegisterCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;

    void OKCmd_Click();
    void PreviewCmd_Click();
    void CancelCmd_Click();
    void RegisterCmd_Click();
    void DeleteCmd_Click();
    void ViewNameCombo_Click();
    void ViewNameCombo_Change();
    void ViewDataText_LostFocus(int16_t index);
    void CameraModeCheck_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillViewNameCombo();
    void ReadFields();
    void ApplyEdited();
    void Finish();
    // What closing gives back, however the dialog closes: no view dialog open, the camera mode
    // off, the menu item enabled again, the centre and the zoom of the opening.
    void GiveBackOnClose();

    QW_UTIL::Vector3D openEye_, openDir_;
    float openFov_ = 0, openBank_ = 0, openDist_ = 0;
    std::string openName_;
    QW_UTIL::Vector3D eye_, target_, dir_;
    float fov_ = 0, bank_ = 0, dist_ = 0;
    KxVec3 centre_{};
    float zoom_ = 1;
    bool finished_ = false;
};

} // namespace tessaline
