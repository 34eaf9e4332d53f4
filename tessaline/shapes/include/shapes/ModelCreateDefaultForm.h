// "新規形状作成方法の設定": the modal dialog of the creation settings: the height rule of a
// shape dragged in the plan and elevation panes, the wall height and thickness, the slab
// thickness, and whether walls and slabs made in the perspective pane use them. OK saves them.
#pragma once

#include "shapes/MDL_MAIN.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline {

class ModelCreateDefaultForm : public Form, public DefaultInstance<ModelCreateDefaultForm> {
public:
    ModelCreateDefaultForm();

    // Kept for the callers of the settings; the settings live in MDL_MAIN.
    static void LoadParam() {}
    static void SaveParam() {}

    QGroupBox* CreateMethodFrame = nullptr;
    ControlArray<QRadioButton> CreateMethodOption;
    QGroupBox* ModelDefaultFrame = nullptr;
    ControlArray<QRadioButton> DefaultHeightOption;
    QLineEdit* DefaultHeightText = nullptr;
    ControlArray<QLabel> UnitLabel;
    QGroupBox* WallDefaultFrame = nullptr;
    ControlArray<QLabel> WallDefaultLabel;
    ControlArray<QLineEdit> WallDefaultText;
    ControlArray<QCheckBox> UseDefaultOnPerseCheck;
    QGroupBox* FloorDefaultFrame = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FloorDefaultText = nullptr;
    QPushButton* AllocBaseCommand = nullptr;
    QPushButton* OKCommand = nullptr;
    QPushButton* CancelCommand = nullptr;

    void OKCommand_Click();
    void CancelCommand_Click();
    void AllocBaseCommand_Click();
    void DefaultHeightOption_Click(int16_t Index);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Settings {
        int16_t method = 1, heightRule = 4;
        float model = 0, wall = 0, thickness = 0, floor = 0;
        std::array<int16_t, 2> perse{};
    };
    static Settings Take();
    static void Put(const Settings& s);
    void CheckField(QLineEdit* box);
    void CancelSteps(bool unload);
    Settings kept_;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "新規形状作成方法の設定(&N)...": the creation defaults dialog, modal without an owner.
void ModelCreateDefaultMenu_Click();
} // namespace tessaline::MainWindow
