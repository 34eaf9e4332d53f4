// The texture settings dialog ("テクスチャ設定") of the selected shape, one of its face groups, or
// the selected part: the texture file, its mapping (method, direction, repeats or size, offset,
// rotation, mirroring, display options), previewed on the model inside one undo record that OK
// ends as one step and Cancel abandons after restoring the target from its backup.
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
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QWidget;
class QBoxLayout;

namespace tessaline::TextureDialogKit {
struct MappingFields;
struct TextureTarget;
} // namespace tessaline::TextureDialogKit

namespace tessaline::MainWindow {
// "テクスチャ設定(&T)...": the texture settings of the selected shape or part.
void EditSelectionTexture();
} // namespace tessaline::MainWindow

namespace tessaline::Tex_MainProForm {

// The special material values of one texture entry: reflection kind (1 none, 2 mirror; 0 for an
// entry without texture), opacity, refraction index, and mirror reflectance, specular brightness,
// highlight and emission in percent.
struct SpecialMaterialValues {
    int32_t kind = 0;
    int32_t opacity = 100;
    double refraction = 1.0;
    int32_t reflectance = 0;
    int32_t brightness = 20;
    int32_t highlight = 30;
    int32_t emission = 0;
};
// The engine's two records of a texture as the pages show them (grey levels only).
SpecialMaterialValues ReadSpecialValues(int32_t texture);
void WriteTransRef(int32_t texture, const SpecialMaterialValues& v);
void WriteSpecularEmission(int32_t texture, const SpecialMaterialValues& v);
// The refraction preset whose value text is text ("1.00" 0 ... "2.42" 3), else 4 ("その他").
int16_t GetRefractPresetIndex(const QString& text);

// The catalogue values of a texture file, as the "その他" page shows them.
struct TextureProductInfo {
    QString maker, name, modelNumber, colour, price, priceUnit, size, remarks;
    // Every value emptied but the price unit, which the next texture shown may lack.
    void ClearKeepingUnit() {
        QString unit = std::move(priceUnit);
        *this = {};
        priceUnit = std::move(unit);
    }
};
// The page text (lines joined by CR LF, no line end after the last value).
QString ProductText(const TextureProductInfo& info);
// The product page of a texture: the base address, then maker, model number, program and the
// file name without its extension as query values.
QString ProductPageAddress(const QString& base, const TextureProductInfo& info,
                           const QString& fileName);

// Shows the dialog modally on the current selection.
void ShowModal();
// Kept in the materials folder's state (materials/MaterialsState.h).
struct TexMainProFormValues {
    // 1 after OK, 0 after Cancel or closing.
    int16_t clickOKCmd = 0;
};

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

    // The pages: tab i shows the frame of its tag (0 mapping, 3 reflection and emission,
    // 1 transparency and mirror, 2 product information).
    QTabBar* MainTabStrip = nullptr;
    QStackedWidget* TabFrames = nullptr;
    ControlArray<QWidget> TabFrame{QStringLiteral("TabFrame")};
    QLineEdit* TransText = nullptr;
    QSlider* TransSlider = nullptr;
    QLineEdit* RefractText = nullptr;
    QComboBox* RefractCombo = nullptr;
    QLineEdit* ReflectText = nullptr;
    QSlider* ReflectSlider = nullptr;
    QLabel* ReflectCommentLabel = nullptr;
    ControlArray<QLineEdit> RefText{QStringLiteral("RefText")};
    ControlArray<QSlider> RefSlider{QStringLiteral("RefSlider")};
    ControlArray<QLabel> RefLabel{QStringLiteral("RefLabel")};
    ControlArray<QRadioButton> ReflectOption{QStringLiteral("ReflectOption")};
    QLineEdit* EmitText = nullptr;
    QSlider* EmitSlider = nullptr;
    QPlainTextEdit* AttrList = nullptr;
    QPushButton* GoCGICmd = nullptr;
    TextureProductInfo product;

    void ShowPage(int16_t n);
    void ShowTransRefValues(int entry);
    void ShowSpecularValues();
    void UpdateReflectOption();
    void ReflectOption_Click(int16_t index);
    void RefractCombo_Click();
    // The check of one special field (range, slider, preset); false when it failed.
    bool CheckSpecialField(QLineEdit* box);
    // The pages' values into the current entry.
    void StoreSpecialValues();
    void ApplyTransRef();
    void ApplySpecularEmission();
    // The special values a picked file brings (kind 2: a texture file).
    void TakeFileSpecialValues(const QString& path, int32_t kind);
    void ShowProductInfo(const QString& path);
    void ReadProductAttribute(intptr_t handle, const char* key, QString& target, bool asNumber,
                              bool append);
    void GoCGICmd_Click();
    const std::vector<SpecialMaterialValues>& SpecialValues() const { return special_; }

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
    void CreatePlacementGrid(QBoxLayout* page);
    void CreateSurfaceChecks(QBoxLayout* page);
    void CreateSizeAndOffsets(QBoxLayout* page);
    void CreatePreviewAndButtons(QBoxLayout* top);
    void ConnectControlEvents();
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
        QString product;
    };
    void ResetFields();
    void CreateSpecialPages();
    void SetSlider(QSlider* slider, int value);
    bool CheckSpecialFields();
    void RestoreOpeningSpecialValues();
    void RestoreTarget();
    // The target back from its backup, the snapshots cleared and clickOKCmd 0; then the views
    // drawn again and the dialog's undo record dropped.
    void CancelTarget();
    void DropRecord();
    // The textured entries' textures as the engine has them now.
    std::vector<int32_t> EntryTextures() const;
    void LoadEntry(bool faceGroup);
    bool LoadTextureSettings(int32_t texture);
    // The picture's place in the preview box for a picture of that size.
    void FitPicture(int32_t width, int32_t height);
    void ShowPicture(const QString& path);
    void EnableMappingControls(bool on);
    void EnableEdits();
    bool CheckField(QLineEdit* box);
    void ShowMissingFile();
    // The texture file checked (a missing one said) and, when it is there, the mapping, the
    // transparency and reflection and the specular and emission values applied.
    bool ApplyTextureFile();
    // No texture shown: no file, name, folder or picture, and the offsets at 0.
    void ClearTextureFields();
    void Capture(Snapshot& s);
    void Restore(const Snapshot& s);
    bool ShapeTarget() const;
    bool PartTarget() const;
    // The entry shown (a face group, the shape or the part); the fields of the mapping page.
    TextureDialogKit::TextureTarget Target() const;
    TextureDialogKit::MappingFields Fields() const;

    int16_t sizeMode_ = 0;
    QString folder_, lastFolder_;
    int entry_ = 0;
    std::vector<int32_t> textures_;
    Snapshot whole_;
    std::vector<Snapshot> faces_;
    bool recording_ = false;
    bool closing_ = false;
    std::vector<SpecialMaterialValues> special_, specialBackup_;
    bool settingSlider_ = false;
    QRect previewBox_;
    bool previewBoxTaken_ = false;
};

} // namespace tessaline::Tex_MainProForm
