// EnvMap: a part's reflection map as a texture of the engine, by folder and file name; and the
// reflection map chooser: three sample maps and a thumbnail browser of any folder's pictures.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
namespace controls {
class FolderList;
}

namespace tessaline::EnvMap {
// The part's map texture (0 or more) with its file's folder (ending in "/") and name; negative
// and empty texts when the part has none or the part is -1.
int32_t GetEnvironmentMap(int32_t part, QString& folder, QString& file);
// On with both texts: makes or changes the part's map; off: removes it. True when it changed
// something.
bool SetEnvironmentMap(int32_t part, int32_t on, const QString& folder, const QString& file);
// "映り込み設定(&R)...": the chooser on the part's map, the choice applied as one undo step.
void ShowDialog(int32_t part);
} // namespace tessaline::EnvMap

namespace tessaline::MainWindow {
// "映り込み設定(&R)...": the reflection map chooser on the part (EnvMap::ShowDialog).
void EnvMap_ShowDialog(int32_t part);
} // namespace tessaline::MainWindow

namespace tessaline {
class clsMouseWheel;
}

namespace tessaline::EnvMapForm {

// Shows the chooser on the given map; true with the chosen folder, file and switch after OK,
// false (arguments untouched) after Cancel.
bool Execute(QString& folder, QString& file, int32_t& on);
// The user's folder of reflection maps, where the chooser starts: the data folder's
// "Environment", or the user's copy of it where the data folder is not the user's to write;
// "" without a data folder.
QString OwnMapFolder();

// The picture of w x h fitted into a cell of cw x ch: offsets and size.
void FitImageInCell(int32_t cw, int32_t ch, int32_t w, int32_t h, int32_t& x, int32_t& y,
                    int32_t& width, int32_t& height);

// The sample maps of the program's "Environment" folder, and the installation's other names of
// samples 1 and 2.
const QStringList& SampleNames();
const QStringList& SampleAliasNames();

class FramedArea;

class Window : public Form, public DefaultInstance<Window> {
public:
    Window();
    ~Window() override;

    // The window's wheel catcher, from its load to its unload.
    std::unique_ptr<clsMouseWheel> m_FilCWheel;

    FramedArea* BaseFrame = nullptr;
    ControlArray<QLabel> MsgLabel{QStringLiteral("MsgLabel")};
    ControlArray<QLabel> SampleImage{QStringLiteral("SampleImage")};
    ControlArray<QLabel> SampleLabel{QStringLiteral("SampleLabel")};
    QWidget* FileSelectFrame = nullptr;
    controls::FolderList* Dir1 = nullptr;
    FramedArea* Picture1 = nullptr;
    ControlArray<QLabel> Img{QStringLiteral("Img")};
    ControlArray<QLabel> FName{QStringLiteral("FName")};
    QScrollBar* VScroll1 = nullptr;
    QLabel* FileNameLabel = nullptr;
    QPushButton* RefCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    QString InitialFolder, InitialFile;
    QString SampleFolder;
    int16_t SelectedSample = -1;
    QString CurrentFolder;
    std::vector<QString> FileNames;
    std::vector<int32_t> ImageWidths, ImageHeights, FileLengths;
    int16_t TopIndex = 0;
    int16_t SelectedIndex = -1;
    int16_t SetupDepth = 0;
    bool FolderPartShown = false;
    QString LastGoodFolder;
    bool DialogResult = false;
    int16_t FileCount() const { return static_cast<int16_t>(FileNames.size()); }

    void SearchFile();
    void DispImage();
    void DispSelect(int16_t cell);
    void SelectSample(int16_t sample);
    void ScrollSet();
    void ShowFolderPart(bool shown);
    void SetFolder(const QString& folder);
    // A window that would reach below the work area is centred on it instead.
    void KeepInWorkArea();
    void SelectCurrentMap(const QString& folder, const QString& file);
    void Img_MouseDown(int16_t cell);
    void Img_DblClick(int16_t cell);
    void VScroll1_Change();
    void Wheel(int delta);
    // The window's wheel catcher's step: it scrolls only over the thumbnails or their bar.
    void m_FilCWheel_MouseWheel(int16_t delta, float x, float y);
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void ApplyOkRule();
    QRect CellRect(int16_t cell) const;
    QRect FittedRect(int16_t cell, int16_t file) const;
};

} // namespace tessaline::EnvMapForm
