// The interior-style diagnosis: the floor-plan program judges the style of one room for one
// member of the family. Three modal windows take part: the guide shown when the mode is entered
// (Diag_ICGuide), the family profile chooser shown for each room clicked
// (Diag_ICProfileSelect), and the result window that sends the room to the floor-plan program
// over the command channel and shows the picture and text it answers (Diag_ICResult). Each is
// a new form object per use; ReleaseDiagForm ends one however far it got.
#pragma once

#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class PictureBox;

namespace tessaline {

class KxArray;
class PreferenceDB;
namespace CommandForm {
class ChannelObject;
}

// A form that knows whether it was ever loaded, so that its user can release it.
class DiagForm : public FormT<QDialog> {
public:
    using FormT<QDialog>::FormT;
    bool WasLoaded() const { return wasLoaded_; }

protected:
    void MarkLoaded() { wasLoaded_ = true; }

private:
    bool wasLoaded_ = false;
};
// Deletes a form never shown, or unloads one still loaded (it then deletes itself).
void ReleaseDiagForm(DiagForm* form);

class Diag_ICGuide : public DiagForm {
public:
    static constexpr int32_t kNotShown = 2;
    Diag_ICGuide();
    // 2 without showing when switched off and not forced; else 1 after OK, 0 otherwise.
    int32_t Execute(QWidget* owner, bool forceShow);
    bool IsNoMoreShow() const { return noMoreShow_ == 1; }
    int32_t ResetSettings();
    void OKButton_Click();

    QCheckBox* NoMoreCheck = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    int32_t result_ = 0;
    int32_t noMoreShow_ = 0;
};

class Diag_ICProfileSelect : public DiagForm {
public:
    Diag_ICProfileSelect();
    PreferenceDB* Preferences() const { return preferences_; }
    void SetPreferences(PreferenceDB* db) { preferences_ = db; }
    // 1 after Next (also after a successful Add), 0 after Cancel or closing.
    int32_t Execute(QWidget* owner);
    int32_t ProfileIndex() const { return profileIndex_; }
    const QString& ProfileName() const { return profileName_; }
    // "Name さん (style、style)".
    static QString EntryText(const PreferenceDB& db, int32_t i);

    void ProfileList_Click();
    void NextButton_Click();
    void CancelButton_Click();
    void AddProfileButton_Click();

    QLabel* Image2 = nullptr;
    QListWidget* ProfileList = nullptr;
    QPushButton* AddProfileButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    void FillList();
    void UpdateNextButton();
    void TakeSelection();

    int32_t result_ = 0;
    PreferenceDB* preferences_ = nullptr;
    int32_t profileIndex_ = -1;
    QString profileName_;
};

class Diag_ICResult : public DiagForm {
public:
    static constexpr int32_t kSequence = 129;
    Diag_ICResult();
    ~Diag_ICResult() override;
    // -1 at once without a channel; else shows the window and returns 1 (closed by the user),
    // -1 (the exchange failed) or 0.
    int32_t Execute(int32_t roomPart, int32_t roomNWID, const QString& personName, QWidget* owner,
                    CommandForm::ChannelObject* channel);

    void m_CommandSrv_PartsrecChangePartsFinished(int32_t result);
    void m_CommandSrv_InteriorCheckFinished(int32_t result, const QString& imagePath,
                                            const QString& text);
    void CloseButton_Click();

    // The room's textured face lists in walk order: texture files and their shapes' names.
    int32_t TextureCount() const { return static_cast<int32_t>(textureFiles_.size()); }
    const QStringList& TextureFiles() const { return textureFiles_; }
    const QStringList& ShapeNames() const { return shapeNames_; }
    // The only picture an answer may bring: the work folder's "~InteriorCheckImage.bmp".
    static QString CheckImagePath();

    QLabel* Image2 = nullptr;
    QWidget* ResultArea = nullptr;
    PictureBox* DrawGraphArea = nullptr;
    QPlainTextEdit* DiagResultText = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void GatherTextures(int32_t part, KxArray& fileList, KxArray& shapeList);
    bool StartExchange();
    void Finish(int32_t result);
    void Detach();

    int32_t result_ = 0;
    int32_t roomPart_ = -1;
    int32_t roomNWID_ = 0;
    QString personName_;
    QStringList textureFiles_, shapeNames_;
    QString checkImagePath_, resultText_;
    CommandForm::ChannelObject* m_CommandSrv = nullptr;
    int partsToken_ = 0, checkToken_ = 0;
    bool startFailed_ = false;
};

namespace MainWindow {
// The interior diagnosis: 0 starts it (x true keeps the camera, y the pane layout), 1 the room
// at pixel (x, y) of the perspective pane, -1 ends it. The features reach it through
// AppHooks.h.
void InteriorCheckStep(int32_t step, int32_t x, int32_t y);
// InteriorCheckStep under the diagnosis' name.
void DiagInteriorStep(int32_t step, int32_t x, int32_t y);
} // namespace MainWindow

} // namespace tessaline
