// "アレンジ結果": the arranged picture at its natural size (shrunk to fit the window), saved as
// BMP, JPEG or PNG, or printed.
#pragma once

#include <qtforms/Form.h>

#include <QImage>
#include <QString>

#include <cstdint>

class PictureBox;
class QCheckBox;

namespace tessaline {

class PictureButton;

class ILPreviewDialog : public Form, public DefaultInstance<ILPreviewDialog> {
public:
    ILPreviewDialog();

    bool Execute(const QString& image, const QString& mask, QWidget* owner, bool stereogramNote);
    void ShowPreview(const QString& image, const QString& mask, int32_t x, int32_t y,
                     QWidget* owner, bool stereogramNote);
    void HidePreview();

    // 0 saved, -1 failed, -2 cancelled.
    int32_t SaveImage();
    // The print dialog's code: 1 printed, 0 cancelled, -1 failed.
    int32_t PrintImage();
    void OutputImageButton_Click();
    void PrintButton_Click();
    void CancelButton_Click();

    PictureBox* PreviewImage = nullptr;
    PictureBox* BottomPicture = nullptr;
    QWidget* BottomButtons = nullptr;
    PictureButton* OutputImageButton = nullptr;
    PictureButton* PrintButton = nullptr;
    PictureButton* CancelButton = nullptr;
    QCheckBox* OutputNoteCheck = nullptr;
    QCheckBox* TransCheck = nullptr;

    const QString& ImagePath() const { return imagePath_; }
    int32_t FilterIndex() const { return filterIndex_; }

protected:
    void CreateControls() override;
    void Form_Resize() override;
    void showEvent(QShowEvent* e) override;

private:
    // Loaded for the pictures and placed at (x, y) with its buttons and options set; a topmost
    // preview is made to stay above the other windows before its options are read.
    void Prepare(const QString& image, const QString& mask, int32_t x, int32_t y,
                 bool stereogramNote, bool topmost = false);
    void LoadImages(const QString& image, const QString& mask);
    void FitWindow(int32_t x, int32_t y);
    void InitButtons();
    void LoadOptions(bool stereogramNote);
    void CopyStereogramNote(const QString& path);

    QImage ImageSource;
    QString imagePath_, maskPath_;
    int32_t firstWidth_ = 0, firstHeight_ = 0, lastLeft_ = 0, lastTop_ = 0;
    int32_t filterIndex_ = 1;
    bool resizing_ = false;
    // What the last fit was asked for and the frame it counted with.
    int32_t fitX_ = -1, fitY_ = -1;
    QSize fitFrame_;
};

} // namespace tessaline
