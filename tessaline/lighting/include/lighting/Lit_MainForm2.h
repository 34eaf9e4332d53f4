// Lit_MainForm2, "光源設定": the modeless light dialog. It lists the scene's lights with their
// switches and edits one light at a time on three pages; every change goes to the engine at
// once, OK keeps it and Cancel puts back the lights of the opening (the saved copy of the light
// entry list and a backup light set). Each opening is one undo record.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include "lighting/LightPages.h"

#include <QString>

#include <kx3d/kx3d_types.h>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabBar;
class QGridLayout;
class PictureBox;

namespace tessaline {

struct LightEntry;

// The page tabs and the first two pages are the ones the part light dialog shows too.
class Lit_MainForm2 : public Form, public DefaultInstance<Lit_MainForm2>, public LightPages {
public:
    Lit_MainForm2();

    // Frame.
    QLabel* Label1 = nullptr;
    QListWidget* LightList = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* NewCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* LightNameChange = nullptr;
    QPushButton* LoadCmd = nullptr;
    QPushButton* SaveCmd = nullptr;
    QCheckBox* ViewCheck = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    // Page 2.
    QWidget* EtcProVerCtrls = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* attenuation = nullptr;
    QCheckBox* render_shade = nullptr;
    QWidget* EtcShadowCtrls = nullptr;
    QLabel* SoftShadowLabel = nullptr;
    QComboBox* SoftShadowCombo = nullptr;
    QPushButton* UpdateFallOffCmd = nullptr;

    // Public members.
    void SetInitProcess(int16_t flag);
    void BackupLightFile();
    void Lit_SetElevation(float& angle);
    void Lit_SetDirection(float& angle);
    void Lit_Redraw();
    void Lit_SetView();
    void CloseWindow();
    void updateAttenuationPalam(int32_t entry);
    void UpdateSoftShadowControl(int32_t entry);
    // Whether unloading the dialog puts the saved view back; the quit procedure clears it so
    // that closing at quit leaves the view alone. Never loads the dialog.
    static void setViewResetFlag(int16_t& flag);
    static bool getViewResetFlag();

    // Dialog procedures.
    void ApplyLight(int32_t entry);
    void ApplyShadeMode(int32_t entry);
    void ApplyShadowBlur(int16_t save);
    void EnableLightControls(bool enabled);
    void UpdateTypeControls();
    void DrawDial(int16_t dial, float angle);
    // Both dials as their fields give the angles.
    void DrawDials();
    void ApplyColorValue(int16_t index);
    void LoadLightSet(const QString& path);
    void UpdateLoadCmd();

    // Event handlers, callable as the events run them.
    void LightList_Click();
    void Lit_Tab_Click();
    void PreviewCmd_Click();
    void NewCmd_Click();
    void DeleteCmd_Click();
    void LightNameChange_Click();
    void LoadCmd_Click();
    void SaveCmd_Click();
    void RestoreCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void HSVValue_LostFocus(int16_t index);
    void HSVSlider_Scroll(int16_t index);
    void XYZValue_LostFocus(int16_t index);
    void DirectionValue_LostFocus();
    void ElevationValue_LostFocus();
    void AngleValue_LostFocus();
    void DialPress(int16_t dial, float x, float y);
    void DialMove(int16_t dial, float x, float y);
    void DialRelease(int16_t dial);
    void RefCmd_Click();
    void LightType_Click();
    void Attenuation_Click();
    void render_shade_LostFocus();
    void SoftShadowCombo_Click();
    void SunDirect_Click();
    void UpdateFallOffCmd_Click();
    void ViewCheck_Click();

    // Dialog state that other modules and tests read.
    int16_t BackupState() const { return backupState_; }
    const QString& BackupPath() const { return backupPath_; }
    int32_t CurrentShadowBlur() const { return currentBlur_; }

protected:
    void CreateControls() override;
    void CreateListAndPages(QGridLayout* top);
    void CreateOtherPage();
    void CreateCommandButtons(QGridLayout* top);
    void ConnectControlEvents();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    void showEvent(QShowEvent* e) override;

private:
    struct SavedView {
        KxVec3 eye{}, direction{};
        float value3 = 0, value4 = 0, value5 = 0;
        QString name;
    };
    void ArrangeEtcPage();
    void PlaceForm();
    void SaveFormPlace();
    void InitFallOffCmd();
    void FillSavedView();
    void PutBackSavedView();
    void ApplyStep();
    void SetTopmostBand(bool on);
    void SetListItemChecked(int row, bool on);
    void PaintSwatch(float hue, float saturation);
    LightEntry& Current();

    bool initialising_ = false;
    int16_t showing_ = 0;
    QString backupPath_;
    int16_t backupState_ = 0;
    bool viewReset_ = true;
    int32_t blurAtOpening_ = 0;
    int32_t currentBlur_ = 0;
    std::vector<bool> rememberedChecks_;
    float colour_[3] = {0, 0, 0};
    float dialCx_ = 0, dialCy_ = 0;
    bool dragging_ = false;
    float elevation_ = 0, direction_ = 0;
    SavedView savedView_;
    // OK or Cancel has begun: a control left from now on is not taken.
    bool closing_ = false;
    bool TakesLeftControl() const;
    bool fillingList_ = false;
    // A light was added or deleted since the opening.
    bool lightsChanged_ = false;
};

namespace Lit_MainForm2_ {
// The shadow blur factor of a choice index (0 none to 3 strong) and the choice that shows a
// factor.
int32_t BlurFactorOfIndex(int32_t index);
int32_t BlurIndexOfFactor(int32_t factor);
// The heading typed into a direction field, brought into (-180, 180].
float WrapHeading(float angle);
} // namespace Lit_MainForm2_

} // namespace tessaline
