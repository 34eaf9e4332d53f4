// "視点数値設定": the current view's camera by numbers and by two circular pickers (the direction
// the target is seen from, and the eye's elevation above it), with the target, distance, field
// of view (0 a parallel view) and bank; and the registered views to recall, register and delete.
// eye = target + distance (cos e cos a, cos e sin a, sin e). One undo record "視点数値設定"
// spans the dialog unless the motion timeline opened it.
#pragma once

#include "view/qw_main_camera.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Viw_EasyForm : public Form, public DefaultInstance<Viw_EasyForm> {
public:
    Viw_EasyForm();

    // From the motion timeline: opens without an undo record of its own.
    static void ShowForm(int32_t wi, int32_t f);
    static void editView(int32_t ViewIndex);
    static void CloseWindow();
    void setViewData(float elevation1, float direction1, float lookupx, float lookupy,
                     float lookupz, float fovy1, float bank1, float dist1);
    void getViewData(float& elevation1, float& direction1, float& lookupx, float& lookupy,
                     float& lookupz, float& fovy1, float& bank1, float& dist1) const;

    QLineEdit* ElevationText = nullptr;
    QLineEdit* DirectionText = nullptr;
    ControlArray<QLineEdit> ViewDataText;
    QGroupBox* DatabaseFrame = nullptr;
    QComboBox* ViewNameCombo = nullptr;
    PictureBox* ElevationPicture = nullptr;
    PictureBox* DirectionPicture = nullptr;
    QCheckBox* CameraModeCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* ResisterCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    void PreviewCmd_Click();
    void ResisterCmd_Click();
    void DeleteCmd_Click();
    void ViewNameCombo_Click();
    void CameraModeCheck_Click();
    // A pointer on a picker (1 elevation, 2 direction) in its own pixels.
    void PickerAt(int16_t picker, float x, float y);
    void ElevationText_Check();
    void DirectionText_Check();
    void ApplyFieldValues();
    void DistanceText_Check();
    // Redraws both pickers from their boxes.
    void DrawPickers();
    void FillViewNames();
    // Shows the working state in the fields and pickers.
    void ShowViewData() { FillFields(); }
    // The working eye point.
    QW_UTIL::Vector3D Eye() const { return eye_; }

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    float EyeDistance() const;
    void AnglesFromEye();
    void EyeFromAngles(float distance);
    void EyeAroundTarget();
    void DrawPicker(int16_t picker, float angle);
    void SendToCurrentView();
    void ReadIntoWorking(int32_t list, int32_t index);
    void FillFields();
    void Finish(bool unload);
    void CancelSteps(bool unload);

    QW_MAIN::CameraAngles saved_;
    float elevation_ = 0, direction_ = 0, fov_ = 0, retainedFov_ = 0, bank_ = 0, distance_ = 0;
    QW_UTIL::Vector3D target_, eye_;
    std::string name_;
    KxVec3 centre_{};
    float zoom_ = 1;
    float cx_ = 0, cy_ = 0;
    bool dragging_ = false;
    bool timeline_ = false;
    // Set by Cancel: the field the focus leaves as the dialog goes is not read.
    bool closing_ = false;
    // This showing opened an undo record, which its OK ends and its Cancel drops: the timeline
    // may ask for the dialog without a record while one it opened for the menu is still open.
    bool recording_ = false;
    // A view was deleted or registered in this showing: a dropped record takes it back, and the
    // lists that showed the change follow.
    bool viewsChanged_ = false;
};

// Whether the easy view dialog's changes go without an undo record (set before it opens).
struct Viw_EasyFormValues {
    bool noUndo_ = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "視点数値設定(&T)...": the numeric viewpoint dialog over the main window.
void ViewEasySetMenu_Click();
} // namespace tessaline::MainWindow

