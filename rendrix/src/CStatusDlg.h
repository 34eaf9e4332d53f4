// CStatusDlg: the modeless "実行中" window of a render job (overall and stage progress, the byte
// counter of transfers, the preview picture and "中止"), and the picture control that shows the
// preview. The controller creates it once on the frame and afterwards only shows, updates and
// hides it.
#pragma once

#include "classlib/TemplateDialog.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <string>

namespace rendrix {

class CExRenderCtl;

// A picture loaded through the system's picture loader.
class CPicture {
public:
    virtual ~CPicture() = default;
    // True when the loader read a picture; the old one is released first either way.
    bool LoadFromMemory(const uint8_t* data, int size);
    // -1 when the file cannot be opened; otherwise whether a picture was read.
    int LoadFromFile(const std::string& path);
    void Release() { image_ = QImage(); }
    // 0 x 0 without a picture.
    QSize NaturalSize() const { return image_.isNull() ? QSize(0, 0) : image_.size(); }
    // An empty rectangle becomes the natural size at the top-left.
    void Draw(QPainter& dc, QRect rect) const;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// Paints its picture into the whole client area of the control it is attached to.
class CPictureCtrl : public QObject {
public:
    CPictureCtrl(QWidget* control, int kind);
    CPicture& Picture() { return picture_; }
    QWidget* Control() const { return control_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    int kind_;
    CPicture picture_;
};

class CStatusDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 159;
    enum {
        IDC_CANCEL = 2,
        IDC_BYTES_DONE = 1121,
        IDC_BYTES_TOTAL = 1122,
        IDC_PREVIEW = 1127,
        IDC_OVERALL_PERCENT = 1128,
        IDC_OVERALL_BAR = 1129,
        IDC_STAGE_BAR = 1130,
        IDC_STAGE_VALUE = 1131,
        IDC_OVERALL_LABEL = 1132,
        IDC_STAGE_TEXT = 1133,
        IDC_STAGE_UNIT = 1134,
        IDC_BYTES_OF = 1135,
    };

    CStatusDlg(CExRenderCtl& controller, QWidget* parent);
    ~CStatusDlg() override;

    void Show();
    void Close();
    void Update();
    void SetProgress(int phase, int kind);
    void SetStageProgress(int n);
    void ResetDisplay();

    bool CancelRequested() const { return cancelRequested_ != 0; }
    bool Shown() const { return shown_ != 0; }
    void SetShown(bool shown) { shown_ = shown ? 1 : 0; }
    CPictureCtrl& PreviewControl() { return *preview_; }
    // The window handles handed to the transfers.
    QWidget* Handle(int id) const { return Item(id); }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void OnCancelButton();

    CExRenderCtl& controller_;
    std::atomic<int> cancelRequested_{0};
    std::atomic<int> shown_{0};
    CPictureCtrl* preview_ = nullptr;
    int lastPhase_ = 0;
    int lastKind_ = 0;
};

} // namespace rendrix
