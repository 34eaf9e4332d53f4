// "パーツのプロパティ": the modeless property sheet of the selected part (or of a multiple
// selection's group part): name, position, rotation and size through the offset buffer, the
// display, lock and layer switches, the reflection map and part light dialogs, and below them
// the maker data page, the product page and the wizard re-edit. One undo record "パーツプロパ
// ティ" spans the sheet from its load to OK (ended) or Cancel (dropped).
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Prt_AllocateForm : public Form, public DefaultInstance<Prt_AllocateForm> {
public:
    Prt_AllocateForm();

    // Shows the offset buffer in the name, position, rotation and size boxes of the open sheet;
    // nothing when it is not loaded.
    static void Prt_SetData();
    // Acts as Cancel when the sheet is loaded.
    static void CloseWindow();

    // Controls.
    QLabel* NameLabel = nullptr;
    QLineEdit* NameText = nullptr;
    ControlArray<QLabel> CaptionLabel;
    ControlArray<QLineEdit> LocateText, RotateText, sizeText;
    QCheckBox* LockCheck = nullptr;
    QCheckBox* DispCheck = nullptr;
    QCheckBox* LayerDispCheck = nullptr;
    QCheckBox* SizeChangeCheck = nullptr;
    QPushButton* EnvMapCmd = nullptr;
    QPushButton* LightCmd = nullptr;
    QPushButton* WizardCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    // The maker data page.
    QGroupBox* Frame1 = nullptr;
    ControlArray<QLabel> URLLabel;
    // One-line boxes but the remarks (10), which holds lines under a vertical scroll bar.
    ControlArray<QWidget> URLText;
    QLabel* Kataban = nullptr;
    QCheckBox* AtrSw = nullptr;
    QCheckBox* PowerCheck = nullptr;
    ControlArray<QLineEdit> PowerText;
    ControlArray<QLabel> PowerLabel;
    QPushButton* GoCGICmd = nullptr;
    // The maker's advertisement panel: a placeholder that never has a text to show.
    QLabel* VDAdPartsView1 = nullptr;

    // Events.
    void OKCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void CancelCmd_Click();
    void DispCheck_Click();
    void LockCheck_Click();
    void SizeChangeCheck_Click();
    void EnvMapCmd_Click();
    void LightCmd_Click();
    void WizardCmd_Click();
    void GoCGICmd_Click();

    // The product page address of the loaded part.
    QString ProductPageAddress() const;
    // The text of a maker data box, whether it is a one-line or the multi-line one.
    QString URLTextOf(int16_t index) const;
    void SetURLText(int16_t index, const QString& text);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitSheet();
    void FillFields();
    void ApplyFieldValues();
    void LoadEnvMapState();
    void ApplyEnvMapState();
    void SendEditedPlacement();
    void SelectOnFocus(QWidget* box);
    // Whether a focus loss for this reason left a box for another control of the shown sheet.
    bool MovedToAnotherControl(Qt::FocusReason reason) const;
    // The extents on x, y and z the size factors scale: of the group part, else the part.
    std::array<float, 3> Extents() const;
    // Cancel; without unload when the form's own unload is already under way.
    void CancelSteps(bool unload);

    // The maker data page.
    void FindAttribute();
    void LoadMakerData(int32_t part);
    void FillMakerFields();
    void LoadPowerData();
    void ResetPowerData();
    void ShowPowerData();
    void SaveMakerData();
    void RestoreMakerFields();
    void ValidatePowerField(int16_t index);
    // The range check of the power boxes, in double precision; it keeps no result code.
    static double CheckDoubleInput(QLineEdit& box, double previous, double minimum, double maximum,
                                   const QString& format, uint32_t& owner);
    void ShowAdPanel();
    void HideStyleField();
    void ArrangeRemarksField();
    static QString CutAtNul(const std::string& text);

    bool initialised_ = false;
    bool loading_ = false;
    bool mousePress_ = false;
    bool placementEdited_ = false;
    bool layerAtOpening_ = false;
    std::array<double, 3> sizesAtOpening_{};
    struct {
        QString folder, file;
        int32_t texture = -1;
        int32_t on = 0;
        bool changed = false;
    } envMap_;
    int32_t wizardId_ = -1;

    // Maker state.
    int32_t part_ = -1, model_ = -1, attribute_ = -1, attributeResult_ = -1;
    QString attributeText_, makerText_;
    int32_t countTarget_ = 0;
    QString pageMaker_, pageNumber_, pageSeries_, pageName_;
    std::array<QString, 4> kept_{}; // entries 5, 6, 7 and 12
    std::array<double, 5> power_{}; // entries 2, 3, 4, 6 and 8
    std::array<QString, 2> units_{};
    bool powerOn_ = false;
};

} // namespace tessaline
