// FileSelectForm: the thumbnail browser over one folder's pictures or model files: folder list,
// file-kind filter, a page of scaled pictures in one of three sizes, the selected file's path and
// comment. The texture dialogs choose their image through ImgFileSelect.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
namespace controls {
class FolderList;
}
namespace tessaline::EnvMapForm {
class FramedArea;
}

namespace tessaline {
class clsMouseWheel;
}

namespace tessaline::FileSelectForm {

// One listed file: its picture's size, depth and length as the engine reports them (a length
// below 1: no usable picture), and the kind code of the pattern that found it (0 k3d, 1 qwm,
// 2 ktb, 3 bmp; 9 mbp, 10 jpg, 11 bmp in background mode).
struct Entry {
    QString name;
    int32_t width = 0, height = 0, bits = 0, length = 0;
    int16_t kind = 0;
    // A model file without a picture at its head: nothing to measure, its data starts at 0.
    bool headless = false;
    bool Usable() const { return length >= 1 || headless; }
    // Where the model data starts (the picture's length).
    int32_t DataOffset() const { return headless ? 0 : length; }
};

// The filter entries of a mode (1 models, 2 images, anything else backgrounds).
const QStringList& FilterEntries(int16_t filetype);
// The normal files of folder (ending in a separator) of the kinds the mode's filter entry lists,
// in the file system's order, kind after kind; capacity (when given) gets the table's highest
// index, grown in steps of 10 as the listing passes it.
std::vector<Entry> ListFolder(const QString& folder, int16_t filetype, int32_t comboIndex,
                              int16_t* capacity = nullptr);

// The caption that selects the background behaviour of activation and OK.
inline const QString kBackCaption = QStringLiteral("背景設定");

class Window : public Form, public DefaultInstance<Window> {
public:
    Window();
    ~Window() override;

    // The window's wheel catcher, from its load to its unload.
    std::unique_ptr<clsMouseWheel> m_FilCWheel;

    // 1 model files, 2 texture images, 3 backgrounds; the main window's drag handlers read it.
    int16_t filetype = 2;
    // 0 model choice, 1 image choice, 2 background choice.
    int16_t SelectMode = 1;
    // The caller's drag flag (1: a non-modal drag source) and hide flag (1: hidden when a drag
    // reaches the main window).
    int16_t DragEnabled = 0, HideOnDrag = 0;
    // The background colour shown in ColorSample (&HBBGGRR).
    int32_t BgColor = 0;
    // The full path FileNameLabel stands for (the label may show it shortened).
    QString LabelPath;

    QGroupBox* BackImageFrame = nullptr;
    ControlArray<QRadioButton> BackImageOption{QStringLiteral("BackImageOption")};
    QLabel* ColorSample = nullptr;
    QLabel* TitleImage = nullptr;
    QPushButton* ColRefCmd = nullptr;
    QCheckBox* BackImageStrechCheck = nullptr;
    QCheckBox* BackImageFitCheck = nullptr;
    QCheckBox* KeepBGSettings = nullptr;
    QWidget* CommonFrame = nullptr;
    QWidget* BottomFrame = nullptr;
    // A one-pixel strip along the right edge as tall as the client area.
    QWidget* ClientHeightProxy = nullptr;
    // The frame of the path label, the thumbnail area and its scroll bar.
    QWidget* ThumbAreaFrame = nullptr;
    // The invisible control a thumbnail drag carries.
    QLabel* DragImage = nullptr;
    controls::FolderList* Dir1 = nullptr;
    QGroupBox* SizeFrame = nullptr;
    ControlArray<QRadioButton> SizeOption{QStringLiteral("SizeOption")};
    QLabel* FileNameLabel = nullptr;
    EnvMapForm::FramedArea* Picture1 = nullptr;
    ControlArray<QLabel> Img{QStringLiteral("Img")};
    ControlArray<QLabel> FName{QStringLiteral("FName")};
    QScrollBar* VScroll1 = nullptr;
    QPlainTextEdit* FileComment = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* OKCommand = nullptr;
    QPushButton* CancelCommand = nullptr;

    std::vector<Entry> Files;
    int16_t FileCount() const { return static_cast<int16_t>(Files.size()); }
    int16_t TopIndex = 0;
    // The highest index the per-file table holds (10 after a listing, raised by 10 as it fills).
    int16_t ListCapacity = 0;
    int16_t SelectedIndex = -1;
    QString CurrentFolder;
    int16_t ThumbColumns = 0, ThumbRows = 0, ThumbSize = 0, ShowNames = 0;
    int16_t CellCount = 0;
    QString LastGoodFolder;
    int16_t SetupDepth = 0;
    int32_t ComboIndex = 0;
    int16_t DialogResult = 0;
    int32_t CheckTextureSize = 0;
    bool NeedInitialize = true;

    void SearchFile();
    void DispImage();
    void DispSelect(int16_t sel);
    void ScrollSet();
    void SetCombo(int16_t kind);
    static void CalcImgSize(int16_t cellW, int16_t cellH, int32_t picW, int32_t picH,
                            int16_t& left, int16_t& top, int16_t& width, int16_t& height);
    void Initialize_form();
    void SetFolder(QString& path);
    void EnableOKButton(bool enabled);
    // Takes the browser into the topmost layer or out of it; a modal browser keeps its window
    // (changing the flags the ordinary way re-creates the window, which would end its modal run).
    void KeepOnTop(bool on);
    static void SaveLastFolder(const QString& path);
    static void SetEnvironmentLong(const char* name, int32_t value);
    static int32_t GetEnvironmentLong(const char* name);

    void Combo1_Click();
    void Dir1_SelChange();
    void SizeOption_Click(int16_t index);
    void VScroll1_Change();
    void Wheel(int delta);
    // The window's wheel catcher's step: it scrolls only over the thumbnails or their bar.
    void m_FilCWheel_MouseWheel(int16_t iniVector, float insX, float insY);
    void Img_MouseDown(int16_t cell);
    void Img_DblClick(int16_t cell);
    void OKCommand_Click();
    void CancelCommand_Click();

    // The bands of a mode: background choice (true) or file choice.
    void LayoutForBackImage(bool background);
    // Places the bands and the folder list for the mode and sizes the window to them.
    void PlaceBands(bool background);
    void EnableBackImageOptions(bool enable);
    // The engine's present background into the option controls.
    void ShowCurrentBackground();
    // The background activation: the engine's background shown and its picture selected.
    void ActivateBackground();
    void BackImageOption_Click(int16_t index);
    void BackImageStrechCheck_Click();
    void ColRefCmd_Click();
    // The maker, name, model number, price and remarks of a texture file, then its size or
    // repeat counts; empty for a file that is no texture file.
    void ShowTextureComment(const QString& path);
    void AppendTextureAttribute(intptr_t handle, const char* key);
    // A drag of the browser's own entering (State 0) or leaving (1) one of its controls.
    void Control_DragOver(QWidget* control, int16_t State);
    // Acts as Cancel.
    void CloseWindow();

    // Where the page's cell i lies inside Picture1 (its square, before fitting).
    QRect CellSquare(int16_t cell) const;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void Gaps(int& gx, int& gy) const;
    void SetLabelPath(const QString& path);
    void CreateBackImageFrame();
    void LoadTitleImage();
    void ConnectBackImageControls();
    void RegisterDragTargets();

    void MakeCells(int16_t count);
};

// Image choice: FName in the current path (or empty), out the chosen path; width, height,
// offset (picture length) and ftype (2 texture, 3 bitmap; a deeper picture comes back turned
// into a texture file, 2) of the choice. 1 chosen, 0 cancelled or refused (also while a choice
// is already open); with dragF the browser stays open as a drag source and 2 comes back.
int16_t ImgFileSelect(QString& FName, int32_t& width, int32_t& height, int32_t& offset,
                      int32_t& ftype, int16_t dragF, int16_t hideF, int32_t sizeF);

// The background chooser: 1 when one was chosen (kind 0 one colour, 1 an image; the image file
// empty when none; fit 0 none, 1 image size, 2 perspective fitted to the image, 3 an "mbp" file),
// 0 when cancelled, no answer at all while a choice is already open. The colour is set on OK;
// the image and fit only for an image background.
std::optional<int16_t> BackImageSelect(int16_t& iBackType, int32_t& lBackColor,
                                       QString& sBackImageName, int16_t& iFit);
// The model chooser: fpath in the start folder (or empty), out the folder used; with dragF the
// browser stays open as a drag source and 2 comes back at once, else 1 chosen (FName and Size
// of the choice) or 0.
int16_t QwmFileSelect(QString& fpath, QString& FName, int32_t& Size, int16_t dragF, int16_t hideF);
// Called when a drag from the browser reaches a target of the main window: with the hide flag
// the browser hides, the select mode comes back and the drag counts as the browser's own.
void Dragstart();
// The dragged file's folder, name, picture size, length and file kind; false when nothing is
// selected (the outputs then stay). A picture deeper than 24 bits is turned into a texture
// file first (false when that fails). The browser is unloaded in every case.
bool DragFileInfo(QString& folder, QString& name, int32_t& width, int32_t& height,
                  int32_t& length, int32_t& kind);

} // namespace tessaline::FileSelectForm

namespace tessaline::MainWindow {
// Kept in the materials folder's state (materials/MaterialsState.h).
struct FileSelectFormValues {
    // True while the browser window is loaded.
    bool BrowserLoaded = false;
    // The folder the last image choice was made in; the next image choice starts there.
    QString LastImageFolder;
    // The caption of the browser's next showing ("背景設定" selects the background behaviour).
    QString Caption;
    // The file kind of the browser's own drag (its filetype: 1 a model, 2 a picture, 3 a
    // background); 0 when the browser is not loaded.
    int16_t DragFileKind = 0;
    // The last state of the background chooser's stretch box (true, -1, at start-up).
    int16_t m_isImageFitChecked = -1;
};
} // namespace tessaline::MainWindow
