// The texture paste settings that a texture dropped from the palette is laid with: target level,
// method, direction and scale (the palette's combos), repeat counts or size, rotation, mirroring,
// display bits and the image-exchange switch; seven of them are kept under the "Palette" key.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline::Pal_TexForm {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct PalTexFormValues {
    // The lists' selected entries.
    int16_t Pal_ObjectIndex = 2;
    int16_t Pal_DirectionIndex = 0;
    int16_t Pal_MethodIndex = 3;
    int16_t Pal_SizeIndex = 2;
    // 0 repeat counts, 4 size entry.
    int32_t Pal_method = 0;
    // Degrees: 0, 90, 180 or 270.
    int32_t Pal_rotate = 0;
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int32_t Pal_reverse = 0;
    // Repeat counts across and down, or width and height for the size entry.
    float Pal_HDiv = 1;
    float Pal_VDiv = 1;
    // Bits: 1 shaded, 2 black is transparent, 4 sticker.
    int32_t Pal_modulation = 1;
    // 1: a texture already there keeps its mapping and only changes its image.
    int32_t Pal_UseDefalut = 0;
    bool Pal_SizeEnabled = true, Pal_ObjectEnabled = true, Pal_MethodEnabled = true,
         Pal_DirectionEnabled = true;
    bool Pal_ObjectCantChange = false, Pal_MethodCantChange = false;
    // True after OK, false after Cancel.
    bool OKFlag = false;
};

// The entries of the scale, target, method and direction lists, in list order.
const QStringList& SizeCaptions();
const QStringList& ObjectCaptions();
const QStringList& MethodCaptions();
const QStringList& DirectionCaptions();

// Reads the seven stored values (the defaults above are written when missing).
void PaletteRegGet();
void PaletteRegSet();
// Loads the settings into the window's lists and sets their enabling.
void InitForm();
// InitForm's enabling and the values the navigation forces, without the window.
void ComputeListStates();
// The scale is a preset (not 9, manual).
// The enabled states of target, method and direction for the palette's texture file, taking its
// own settings over when it has them (first: the palette item changed since the last call).
void SetComboStatus(bool selected, bool first);
// Takes target, method and direction from the palette's texture file, over the locks.
void SetKtbParam(bool selected, bool first);
bool IsAutoSize();
bool IsReplaceMode();
// The scale factor of a scale index: 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4, 5; 1 for any other.
float SizeFactor(int32_t index);

// The paste settings a texture file carries itself.
struct KtbPasteSettings {
    bool known = false;
    int32_t lockBits = 0, objectIndex = 0, methodIndex = 0, directionIndex = 0;
    int32_t sizeEntry = 0;
    float hValue = 1, vValue = 1;
    int32_t displayBits = 0;
};

// The mapping of a pasted texture from the settings (and the file's own when the scale is a
// preset and the file has them).
struct PasteMapping {
    int32_t method = 0, direction = 0;
    float hDiv = 1, vDiv = 1;
    int32_t modulation = 0, reverse = 0;
    float rotate = 0;
};
PasteMapping BuildPasteMapping(const KtbPasteSettings& file);

// A texture dropped on the parts tree, by the paste target: the selected part, the selected
// model's shape or that shape's face group (face -1 none). The replace mode changes the image of
// the shape's present texture; else a texture of the file takes the settings' mapping. A texture
// made that nothing takes is removed again.
void PasteDroppedTexture(const QString& path, int32_t shape, int32_t face);

// "パレット設定－テクスチャ": the window of the paste settings. Its lists write their settings
// at once; OK stores the rest and the registry values, Cancel leaves them.
class Window : public Form, public DefaultInstance<Window> {
public:
    Window();

    QComboBox* CmbSize = nullptr;
    QComboBox* CmbObjectLv = nullptr;
    QComboBox* CmbMethod = nullptr;
    QComboBox* CmbDirection = nullptr;
    QComboBox* RotateCombo = nullptr;
    QComboBox* ReverseCombo = nullptr;
    ControlArray<QRadioButton> SizeModeOption{QStringLiteral("SizeModeOption")};
    QLabel* HDivLabel = nullptr;
    QLabel* VDivLabel = nullptr;
    QLabel* WidthLabel = nullptr;
    QLabel* HeightLabel = nullptr;
    QLineEdit* HDivText = nullptr;
    QLineEdit* VDivText = nullptr;
    QLineEdit* WidthText = nullptr;
    QLineEdit* HeightText = nullptr;
    ControlArray<QLabel> UnitLabel{QStringLiteral("UnitLabel")};
    QCheckBox* ModulationCheck = nullptr;
    QCheckBox* TransparencyCheck = nullptr;
    QCheckBox* SealCheck = nullptr;
    QCheckBox* DefaultChk = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    // The settings into the controls and the enabling (InitForm's work on a loaded window).
    void LoadSettings();
    void ShowComboState();
    void SizeModeOption_Click(int16_t index);
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void ListClick(QComboBox* list);
    void CheckField(QLineEdit* box);
    void CancelSteps();
    void EnableFields();
    bool comboUpdating_ = false;
    int16_t sizeModeIndex_ = 0;
    bool closing_ = false;
};

// The palette's settings button: shows the window modally over the main window.
void ShowWindow();

} // namespace tessaline::Pal_TexForm
