// "テクスチャ設定": sets, previews, removes and restores the texture of the selected shape, one
// face group of it, or the selected part, and shows the product information the texture file
// carries. The target is read from the selection at every step; Cancel gives the target back
// from the engine's backup taken at the opening.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QBoxLayout;

namespace tessaline::TextureDialogKit {
struct MappingFields;
struct TextureTarget;
} // namespace tessaline::TextureDialogKit

namespace tessaline::Tex_MainForm {

// A copy of the dialog's fields, taken once per target and put back by Restore.
struct TextureDialogSnapshot {
    bool saved = false;
    QString fileName;
    int16_t method = 0, direction = 0, sizeMode = 0;
    QString hDiv, vDiv, width, height;
    int16_t shading = 0, blackTransparent = 0, sticker = 0;
    int16_t rotate = 0, reverse = 0;
};

// The product information of a texture file.
struct TextureAttributes {
    QString maker, series, productName, modelNumber;
    int32_t price = 0;
    QString features, material, remarks;
    QString priceUnit = QStringLiteral("円");
};

// Kept in the materials folder's state (materials/MaterialsState.h).
struct TexMainFormValues {
    // True after OK, false after Cancel or a close from the title bar.
    bool clickOKCmd = false;
};

// Opens the dialog modally on the current selection.
void ShowModal();

class Dialog : public Form, public DefaultInstance<Dialog> {
public:
    Dialog();

    QLabel* FileLabel = nullptr;
    QLineEdit* filenameText = nullptr;
    QPushButton* ReferenceCmd = nullptr;
    QLabel* MethodLabel = nullptr;
    QComboBox* MethodCombo = nullptr;
    QLabel* DirectionLabel = nullptr;
    QComboBox* DirectionCombo = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* RotateCombo = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ReverseCombo = nullptr;
    ControlArray<QRadioButton> SizeModeOption{QStringLiteral("SizeModeOption")};
    QLabel* HDivLabel = nullptr;
    QLabel* VDivLabel = nullptr;
    QLineEdit* HDivText = nullptr;
    QLineEdit* VDivText = nullptr;
    QLabel* WidthLabel = nullptr;
    QLabel* HeightLabel = nullptr;
    QLineEdit* WidthText = nullptr;
    QLineEdit* HeightText = nullptr;
    ControlArray<QLabel> UnitLabel{QStringLiteral("UnitLabel")};
    QCheckBox* ModulationCheck = nullptr;
    QCheckBox* TransparencyCheck = nullptr;
    QCheckBox* SealCheck = nullptr;
    QCheckBox* PrimitiveCheck = nullptr;
    QComboBox* PrimitiveCombo = nullptr;
    QLabel* TextureImage = nullptr;
    ControlArray<QLineEdit> AttrText{QStringLiteral("AttrText")};
    QPushButton* GoCGICmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RemoveCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    void PreviewCmd_Click();
    void RemoveCmd_Click();
    void RestoreCmd_Click();
    void ReferenceCmd_Click();
    void GoCGICmd_Click();
    void MethodCombo_Click();
    void SizeModeOption_Click(int16_t index);
    void TransparencyCheck_Click();
    void PrimitiveCheck_Click();
    void PrimitiveCombo_Click();

    void ResetDialog();
    void FillFaceGroupList();
    bool LoadTextureSettings(int32_t texture);
    void ApplyTexture();
    bool TextureFileExists() const;
    void ShowTextureAttributes(const QString& path);
    static bool ReadTextureAttributes(const QString& path, TextureAttributes& record);
    void SetMappingControlsEnabled(bool e);
    void SaveSnapshot(TextureDialogSnapshot& record);
    void RestoreSnapshot(const TextureDialogSnapshot& record);
    void ClearSnapshots();

    // The address GoCGICmd opens for the file shown; empty without a maker.
    QString ProductPageAddress() const;
    // Where the preview picture lies, fitted into the frame taken at the opening.
    QRect PreviewFrame() const { return previewFrame_; }
    const TextureDialogSnapshot& WholeSnapshot() const { return whole_; }
    const std::vector<TextureDialogSnapshot>& FaceGroupSnapshots() const { return faces_; }

protected:
    void CreateControls() override;
    void CreatePlacementGrid(QBoxLayout* page);
    void CreateSizeFields(QBoxLayout* page);
    void CreateSurfaceChoices(QBoxLayout* page);
    void CreateProductInfo(QBoxLayout* page);
    void CreatePreviewAndButtons(QBoxLayout* top);
    void ConnectControlEvents();
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    bool ShapeTarget() const;
    bool PartTarget() const;
    bool FaceGroupTarget() const;
    bool SpecialSelected() const;
    // The face group chosen, the shape or the part; the fields of the mapping page.
    TextureDialogKit::TextureTarget Target() const;
    TextureDialogKit::MappingFields Fields() const;
    void AddSpecialMethod();
    void RemoveSpecialMethod();
    void EnableOkAndPreview();
    void ApplySizeModeFields();
    void FitPreview(int32_t width, int32_t height);
    void ShowPicture(const QString& path);
    void ClearPicture();
    void ClearAttributeFields();
    bool CheckField(QLineEdit* box);
    void ShowMissingFile();
    void RestoreTarget();
    // Remove's steps after the texture is taken off the target by remove.
    void TakeTextureOff(void (*remove)(const TextureDialogKit::TextureTarget&));
    // Unloads the hidden dialog and redraws the views.
    void Close();

    int16_t sizeMode_ = 0;
    QRect previewFrame_;
    bool frameTaken_ = false;
    TextureDialogSnapshot whole_;
    std::vector<TextureDialogSnapshot> faces_;
    TextureAttributes attributes_;
    int32_t status_ = 0;
    bool closing_ = false;
};

} // namespace tessaline::Tex_MainForm

namespace tessaline::MainWindow {
// The developer menu's "テクスチャ設定(&X)...": the texture settings of the current selection.
void TexSettingMenu_Click();
} // namespace tessaline::MainWindow
