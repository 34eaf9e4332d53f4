// The texture settings dialog ("テクスチャ設定") of the selected shape, one of its face groups, or
// the selected part: the texture file, its mapping (method, direction, repeats or size, offset,
// rotation, mirroring, display options), previewed on the model inside one undo record that OK
// ends as one step and Cancel abandons after restoring the target from its backup.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tessaline::Tex_MainProForm {

// Shows the dialog modally on the current selection.
void ShowModal();
// 1 after OK, 0 after Cancel or closing.
inline int16_t clickOKCmd = 0;

class Dialog : public Form, public DefaultInstance<Dialog> {
public:
    Dialog();

    QLineEdit* filenameText = nullptr;
    QPushButton* ReferenceCmd = nullptr;
    QComboBox* MethodCombo = nullptr;
    QComboBox* DirectionCombo = nullptr;
    QComboBox* RotateCombo = nullptr;
    QComboBox* ReverseCombo = nullptr;
    QCheckBox* ModulationCheck = nullptr;
    QCheckBox* TransparencyCheck = nullptr;
    QCheckBox* SealCheck = nullptr;
    ControlArray<QRadioButton> SizeModeOption{QStringLiteral("SizeModeOption")};
    QWidget* ReptEditPanel = nullptr;
    QWidget* SizeEditPanel = nullptr;
    QLineEdit* HDivText = nullptr;
    QLineEdit* VDivText = nullptr;
    QLineEdit* WidthText = nullptr;
    QLineEdit* HeightText = nullptr;
    QLineEdit* OffsetXText = nullptr;
    QLineEdit* OffsetYText = nullptr;
    ControlArray<QLabel> UnitLabel{QStringLiteral("UnitLabel")};
    QComboBox* PrimitiveCombo = nullptr;
    QLabel* TextureImage = nullptr;
    QLabel* TexNameLabel = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* RemoveCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* OKCmd = nullptr;

    void OKCmd_Click();
    void PreviewCmd_Click();
    void CancelCmd_Click();
    void RemoveCmd_Click();
    void RestoreCmd_Click();
    // "参照(&E)...": another texture file from the thumbnail browser; laid only by Preview or OK.
    void ReferenceCmd_Click();
    void PrimitiveCombo_Click();
    void MethodCombo_Click();
    void SizeModeOption_Click(int16_t index);
    bool CheckTextureFile();
    void ApplyMapping();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    struct Snapshot {
        bool taken = false;
        QString file, folder, name;
        int method = 0, direction = 0, sizeMode = 0, rotate = 0, reverse = 0;
        QString hDiv, vDiv, width, height, offsetX, offsetY;
        bool shade = true, black = false, seal = false;
    };
    void ResetFields();
    void LoadEntry(bool faceGroup);
    bool LoadTextureSettings(int32_t texture);
    void ShowPicture(const QString& path);
    void EnableMappingControls(bool on);
    void EnableEdits();
    bool CheckField(QLineEdit* box);
    void Capture(Snapshot& s);
    void Restore(const Snapshot& s);
    bool ShapeTarget() const;
    bool PartTarget() const;

    int16_t sizeMode_ = 0;
    QString folder_, lastFolder_;
    int entry_ = 0;
    std::vector<int32_t> textures_;
    Snapshot whole_;
    std::vector<Snapshot> faces_;
    bool recording_ = false;
    bool closing_ = false;
};

} // namespace tessaline::Tex_MainProForm
