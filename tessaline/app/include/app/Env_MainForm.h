// Env_MainForm: the environment settings dialog ("環境設定"). It loads the grid, unit, view
// range, fog, search path, palette folder, drawing mode, save, walk and other settings from the
// engine, the registry and the program's run-time values, and OK hands them back in a fixed
// order (the view range and grid lengths reach the engine before the new unit). Search path
// edits reach the engine at once; Cancel reloads the stored list.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;

namespace tessaline {

class Env_MainForm : public Form, public DefaultInstance<Env_MainForm> {
public:
    Env_MainForm();

    // The settings menu entry: guidance, section view stopped while the dialog is up, modal.
    static void Run(QWidget* owner);

    // The tab strip (Key and Tag of each tab in its data) and the pages by Tag.
    QTabBar* Env_Tab = nullptr;
    QStackedWidget* Pages = nullptr;
    ControlArray<QWidget> PagePicture{QStringLiteral("PagePicture")};
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    // Grid, unit, floor mode.
    QCheckBox* PartsLayerCheck = nullptr;
    ControlArray<QRadioButton> UnitOption{QStringLiteral("UnitOption")}; // 8 to 11
    QCheckBox* AxisCheck = nullptr;
    QLineEdit* IntervalText = nullptr;
    QLineEdit* DegreeText = nullptr;
    // Save.
    QCheckBox* AutoSaveSwitch = nullptr;
    QLineEdit* AutoSaveIntervalText = nullptr;
    ControlArray<QRadioButton> SaveFolder{QStringLiteral("SaveFolder")};
    // Palette folders.
    QComboBox* PalCombo = nullptr;
    QStackedWidget* PalStack = nullptr;
    ControlArray<QListWidget> PalList{QStringLiteral("PalList")};
    ControlArray<QPushButton> PalPathCommand{QStringLiteral("PalPathCommand")};
    QLabel* PartsPopDLIntervalLabel = nullptr;
    QComboBox* PartsPopDLIntervalList = nullptr;
    QCheckBox* PartsPopULAcceptCheck = nullptr;
    // Shading.
    QComboBox* DragPerseModeCombo = nullptr;
    QComboBox* WalkPersModeCombo = nullptr;
    QComboBox* SyncroDrawModeCombo = nullptr;
    QCheckBox* CastInvisShadowCheck = nullptr;
    QLineEdit* divText = nullptr;
    QLabel* divWarningLabel = nullptr;
    // Walk.
    QComboBox* WalkOperationCombo = nullptr;
    // View range.
    ControlArray<QRadioButton> FixOption{QStringLiteral("FixOption")};
    QLineEdit* NearText = nullptr;
    QLineEdit* FarText = nullptr;
    QLineEdit* LowerText = nullptr;
    ControlArray<QLabel> ClipUnitLabel{QStringLiteral("ClipUnitLabel")};
    QCheckBox* ViewAreaCheck = nullptr;
    // Fog.
    ControlArray<QRadioButton> FogOption{QStringLiteral("FogOption")};
    QLineEdit* FogDensityText = nullptr;
    QSlider* FogSlider = nullptr;
    ControlArray<QLabel> FogLabel{QStringLiteral("FogLabel")};
    // One illustration per pattern, on one place; the chosen pattern's is in front.
    ControlArray<QLabel> FogPicture{QStringLiteral("FogPicture")};
    // Search paths.
    QListWidget* PathList = nullptr;
    ControlArray<QPushButton> PathCommand{QStringLiteral("PathCommand")};
    // Other.
    ControlArray<QRadioButton> NaviOption{QStringLiteral("NaviOption")};
    ControlArray<QCheckBox> LinkWithNaviCheck{QStringLiteral("LinkWithNaviCheck")};
    QCheckBox* DrawLinesModeCheck = nullptr;
    QCheckBox* OutputRangeGuideCheck = nullptr;
    QCheckBox* SectionDialogCheck = nullptr;
    QCheckBox* ShowLinePathDialogCheck = nullptr;
    QCheckBox* ShowTwoPointDialogCheck = nullptr;
    QCheckBox* SunlightDiagGuideCheck = nullptr;
    QCheckBox* InteriorDiagGuideCheck = nullptr;
    QCheckBox* WizardDialogCheck = nullptr;
    QCheckBox* InetDialogCheck = nullptr;

    // Pages from and to the engine and the registry.
    void Env_LoadFog();
    void Env_UpdateFog();
    void Env_LoadClip();
    void Env_UpdateClip();
    void Env_LoadGrid();
    void Env_UpdateGrid();
    void Env_LoadSearchPath();
    void Env_LoadPalPath();
    void Env_UpdatePalPath();

    // Event handlers.
    void Env_Tab_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void UnitOption_Click(int16_t index);
    void IntervalText_LostFocus();
    void DegreeText_LostFocus();
    void FixOption_Click(int16_t index);
    void NearText_LostFocus();
    void FarText_LostFocus();
    void LowerText_LostFocus();
    void FogOption_Click(int16_t index);
    void FogSlider_Click();
    void FogDensityText_LostFocus();
    void PalCombo_Click();
    void PalList_Click();
    void PalPathCommand_Click(int16_t index);
    void PathList_Click();
    void PathCommand_Click(int16_t index);
    // Out of range or not a number: the message, and the length at open is back in the box.
    void divText_LostFocus();
    void AutoSaveSwitch_Click();
    void AutoSaveIntervalText_LostFocus();
    void NaviOption_Click();

    // The graphics library of the perspective pane the dialog lays itself out for (1 OpenGL).
    static int32_t PerspectiveLibrary();

    // The 32-bit value of an open key, or def (written first when writeMissing) when it is
    // missing or unreadable.
    static int32_t GetRegLongDefault(int32_t key, const QString& name, int32_t def,
                                     bool writeMissing);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void CreateGridPage(QWidget* page);
    void CreateSavePage(QWidget* page);
    void CreatePalettePage(QWidget* page);
    void CreateShadingPage(QWidget* page);
    void CreateWalkPage(QWidget* page);
    void CreateClipPage(QWidget* page);
    void CreateFogPage(QWidget* page);
    void CreateSearchPathPage(QWidget* page);
    void CreateOtherPage(QWidget* page);

    void LoadDrawingModes();
    void UpdateDrawingModes();
    void LoadBaseSize();
    void UpdateBaseSize();
    void LoadWalkOperation();
    void UpdateWalkOperation();
    void LoadAutoSave();
    void UpdateAutoSave();
    void LoadOtherOptions();
    void UpdateOtherOptions();
    void SaveSearchPaths();

    // Length boxes in the dialog's unit.
    QString Length(float v) const;
    float CheckLength(QLineEdit& box, float previous, float minimum);
    void CloseDialog();

    // What the dialog holds while it is open.
    float unit_ = 0;
    // Centimetres per unit left over centimetres per unit chosen, once OK applied a new unit.
    float unitRatio_ = 1;
    float baseSize_ = 0, gridInterval_ = 0, rotationStep_ = 0;
    float near_ = 0, far_ = 0, lower_ = 0;
    int16_t searchPathCount_ = 0;
    int16_t fogMode_ = 0;
    float fogDensity_ = 0;
    float divideLenAtOpen_ = 1000;
    int32_t gridMode_ = 0;
    int32_t baseSizeMode_ = 0;
    int32_t shadowLevel_ = 0; // S: 1 when the perspective pane can draw shadows
    QString format_;
    float step_ = 0.1f;
    bool loading_ = false;
    // Set once the dialog is on its way out (OK, Cancel, Escape, the close box): the focus its
    // boxes lose then is no leaving of a box.
    bool closing_ = false;
    bool lowerLevelTopmost_ = false;
    struct Changed {
        bool unit = false, gridInterval = false, rotationStep = false, drawingModes = false,
             invisibleShadow = false, walkOperation = false, paletteFolders = false,
             searchPaths = false, dragMode = false;
    } changed_;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// The settings menu's items: 0 the environment dialog, 1 the graphics-library switch.
void EnvMenu_Click(int16_t index);
// Shown by the graphics-library switch when the engine's utility is not in the program folder.
inline const QString kGraphicsUtilityMissingText =
    QStringLiteral("グラフィックスライブラリ切替ツールがインストールされていないため、"
                   "グラフィックスライブラリを切り替えられません。\n"
                   "現在の設定のまま表示を続けます。");
// The colour-vision simulation item follows the perspective pane's library and shading.
void UpdateVisionSimMenu();

void HelpHLPMenu_Click(int16_t index);
void OpenWebPageMenu_Click(int16_t index);
// With Ctrl, Shift and Alt held at the last key press it switches the developer menu instead.
void VersionInfoMenu_Click();
void ShowWorkMenu_Click();
} // namespace tessaline::MainWindow
