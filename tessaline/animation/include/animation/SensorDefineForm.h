// "センサーの設定": the sensors of the current level part, boxes that start, show or hide a part
// when the eye walks into them. Modeless and topmost while the panes are in command mode 13,
// where a press picks a sensor or one of its size handles, a drag moves or resizes it and the
// arrow keys move or scale it. Cancel puts the sensors back exactly as they were at opening.
#pragma once

#include <kx3d/kx3d_types.h>
#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tessaline {

class SensorDefineForm : public Form, public DefaultInstance<SensorDefineForm> {
public:
    struct SensorRecord {
        QString Name;
        KxVec3 Position{}, Size{};
        int32_t Event = 0, Target = -1;
    };

    SensorDefineForm();
    // Shows the dialog modeless over the main window.
    static void Show();
    // Cancel, when the dialog is loaded and visible.
    static void CloseWindow();

    // 0 a sensor was picked, 1 a size handle of the selected one, -1 nothing.
    int32_t Sen_SelectSensor(int16_t pane, float x, float y, int16_t shift);
    // The selected sensor's index (-1 none); its position and size become the drag base.
    int32_t Sen_GetSensorOffset();
    void Sen_MoveSensor(int16_t pane, float x, float y, float pressX, float pressY);
    void Sen_AdjustSensor(float dx, float dy, float dz, float sx, float sy, float sz);
    void Sen_SelectList(int32_t index);

    // The arrow keys in command mode 13 move or scale the selected sensor in the plane of
    // `pane` (0 front, 1 side, 2 plan); Space steps to the next sensor along the last pick's ray.
    static bool PaneKey(int16_t pane, int16_t keyCode, int16_t shift);

    void SensorList_Click();
    void SensorNameText_KeyUp();
    void EventOption_Click(int16_t Index);
    void PartsOption_Click(int16_t Index);
    void PartsIndexText_LostFocus();
    void PartsCommand_Click();
    void AddCommand_Click();
    void DelCommand_Click();
    void SwapCommand_Click(int16_t Index);
    void PreviewCommand_Click();
    void OKCommand_Click();
    void CancelCommand_Click();

    QListWidget* SensorList = nullptr;
    QPushButton* AddCommand = nullptr;
    QPushButton* DelCommand = nullptr;
    ControlArray<QPushButton> SwapCommand;
    QPushButton* PreviewCommand = nullptr;
    QPushButton* OKCommand = nullptr;
    QPushButton* CancelCommand = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QLineEdit* SensorNameText = nullptr;
    ControlArray<QLineEdit> PosText, SizeText;
    ControlArray<QRadioButton> EventOption, PartsOption;
    QLineEdit* PartsIndexText = nullptr;
    QLineEdit* PartsNameText = nullptr;
    QPushButton* PartsCommand = nullptr;

    int32_t SelectedSensorIndex = -1, SensorCount = 0;
    SensorRecord Sensor; // the working values of the selected sensor
    int32_t SavedSensorCount = 0;
    std::vector<SensorRecord> SavedSensors;
    KxVec3 DragBasePosition{}, DragBaseSize{};

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WriteSelectedSensor();
    void ApplyNumericFields();
    void ListSelectionChanged();
    void ShowOffsetFields();
    void CheckPartsIndex();
    void Finish();
    void RestoreSavedSensors();
    int32_t PickSensorOrHandle(int16_t pane, float x, float y, int16_t shift, int32_t& index);
    void NextPickCandidate();
    // World place minus kept centre of the selected sensor: its level part's shift.
    KxVec3 LevelShift() const;
    bool hasPickRay_ = false;
    // A key went down in the sensor list and has not come up yet.
    bool keyPressedInList_ = false;
    // The key held down in the list has moved the choice since it went down.
    bool keyMovedChoice_ = false;
    KxVec3 lastOrigin_{}, lastDirection_{};
};

} // namespace tessaline
