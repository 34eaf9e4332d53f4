// Col_MainForm2: the colour editor's window. It edits the colour list's working record
// (COL_MAIN::CurrentColor) on four pages, applies every change to the edited engine colour at
// once inside one undo record, and ends it as one step (OK) or gives the colour back (Cancel).
// The opening calls are in materials/COL_MAIN.h.
#pragma once

#include "materials/COL_MAIN.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QImage>

#include <cstdint>
#include <vector>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class QBoxLayout;
class QGridLayout;

namespace tessaline::MainWindow {
// "色設定(&M)...": the colour editor on the selected shape's or part's colour.
void EditSelectionColor();
} // namespace tessaline::MainWindow

namespace tessaline::Col_MainForm2 {

class Dialog : public Form, public DefaultInstance<Dialog> {
public:
    Dialog();

    QLabel* NameLabel = nullptr;
    QLineEdit* ColorNameText = nullptr;
    QComboBox* ColorName = nullptr;
    QTabBar* Col_Tab = nullptr;
    ControlArray<QWidget> PagePicture1{QStringLiteral("PagePicture1")};
    // Fields and sliders by value index (13.. hue, saturation, value; 9 has no slider).
    ControlArray<QLineEdit> ValueText{QStringLiteral("ValueText")};
    ControlArray<QSlider> ValueSlider{QStringLiteral("ValueSlider")};
    ControlArray<QLabel> ValueLabel{QStringLiteral("ValueLabel")};
    ControlArray<QWidget> ComboPicture1{QStringLiteral("ComboPicture1")};
    QComboBox* ColModelCombo = nullptr;
    QPushButton* RefCmd = nullptr;
    QGroupBox* BrightFrame = nullptr;
    ControlArray<QRadioButton> BrightOption{QStringLiteral("BrightOption")};
    ControlArray<QRadioButton> ReflectOption{QStringLiteral("ReflectOption")};
    QComboBox* RefractCombo = nullptr;
    QLineEdit* SaveFileName = nullptr;
    QLineEdit* SaveFilePath = nullptr;
    QLabel* SaveFileLabel = nullptr;
    QPushButton* PathRefCmd = nullptr;
    PictureBox* PreviewPicture = nullptr;
    QCheckBox* CheckerModeCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* ResetCmd = nullptr;

    // The opening state the callers set up before the dialog is shown.
    int16_t result = 0;
    bool addFlag = false;
    // The colour table position of the edited colour.
    int32_t entry = 0;

    void ShowValues(const COL_MAIN::ColorValues& v);
    void Col_Reset();
    void AddColorName(const QString& name);
    void ColorName_Click(int row);
    void RemoveTab(const QString& key);
    void RememberOpening();
    bool ColModelChangetoHSV();
    bool ColModelChangetoRGB(int16_t source);
    void SetBrightOptionFromColor();
    void SetReflectOptionFromColor();

    void OKCmd_Click();
    void CancelCmd_Click();
    void ResetCmd_Click();
    void ValueText_LostFocus(int16_t index);
    void ValueSlider_Scroll(int16_t index);
    void BrightOption_Click(int16_t index);
    void ReflectOption_Click(int16_t index);
    void ColModelCombo_Click();
    void RefCmd_Click();
    void RefractCombo_Click();
    void Col_Tab_Click();
    void PathRefCmd_Click();
    void SaveFileName_LostFocus();
    void RenameEntry();

    bool Closed() const { return closing_; }

    // The colour file's name as OK would write it (rule of the extension).
    static QString NormaliseFileName(const QString& name, const QString& atOpening, bool adding);

protected:
    void CreateControls() override;
    void CreateNameAndPages(QBoxLayout* left);
    void AddValueRow(QWidget* parent, QGridLayout* g, int row, int16_t index, const QString& caption);
    void CreateBasePage();
    void CreateReflectionPage();
    void CreateTransparencyPage();
    void CreateColourFilePage();
    void CreateButtonsAndPreview(QBoxLayout* top);
    void ConnectControlEvents();
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void Apply(int16_t index, float value, bool fromSlider);
    void RescaleDerived();
    void ApplyStandardBrightIfChosen();
    // The dark-part option as the user picks it.
    void BrightOption_Chosen(int16_t index);
    // Whether the engine colour being edited already has this dark-part colour (true when the
    // dialog edits no engine colour).
    bool ColourHasAmbient(const float (&ambient)[3]) const;
    void AfterChange();
    void ApplyColorLive();
    void DrawSample();
    void MarkEdited();
    void SetField(int16_t index, float value);
    float ClampField(int16_t index);
    int SliderToField(int16_t index);
    void FocusFileName();
    void SuggestFileName();
    // The name list: the first colour of the table, then every colour in use.
    void FillColorNameList();
    // The window made as large as its designed client area.
    void FitToClientArea();
    // Stores the colour shown in the edited colour; the update also makes it the current one.
    void WriteShownColor();
    void UpdateShownColor();
    // False when a colour file of the name exists and the user keeps it.
    bool ConfirmOverwrite(const QString& path);
    bool WriteColorFile(const QString& path, const QString& name);
    int TabOfKey(const QString& key) const;

    bool loading_ = false;
    bool sampleReady_ = false;
    bool fileNameTyped_ = false;
    bool nameTyped_ = false;
    bool renamed_ = false;
    bool okPressed_ = false;
    bool closing_ = false;
    QString nameAtOpening_, fileAtOpening_, folderAtOpening_;
    std::vector<int16_t> rows_;
    // The engine colours renamed in the list since the opening.
    std::vector<int16_t> renamedColours_;
    QImage savedSample_;

public:
    // The extension value of an edited ".ktm" file.
    intptr_t ktmBlock = -1;
};

// The closing steps of each opening need the running dialog.
Dialog* Current();

// The working record's mirror flag from its reflectivity.
void SetMirrorFlag(KxColorInfo& color);

} // namespace tessaline::Col_MainForm2
