// Owner-drawn controls of the companion dialogs: CButtonEx, a text button drawn as a link (blue,
// red and underlined under the mouse, grey when disabled); CImageButtonEx2, a bitmap button with
// hover, pressed and disabled pictures in two sets; CMarqueeCtrl, a text scrolling from right to
// left; CBigWin, the enlarged picture view of the product window; and CWaitDialog, the small
// progress window of long saves, which disables the active window while it lives.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

class QPainter;

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corelink {

class CButtonEx : public QPushButton {
public:
    explicit CButtonEx(QWidget* parent = nullptr);
    // The text colour as drawn now.
    QColor TextColour() const;
    bool Hovered() const { return hovered_; }
    std::string texts[4]; // for the owner's use

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool hovered_ = false;
};

// A bitmap button: the picture of its state copied onto the client area. The owner hears a click
// (clicked()) only for a release inside after a press inside.
class CImageButtonEx2 : public QPushButton {
public:
    enum Choice { Normal, Hover, Pressed, Disabled, Normal2, Hover2, Pressed2, Disabled2 };

    explicit CImageButtonEx2(QWidget* parent = nullptr);
    ~CImageButtonEx2() override;
    // A visible child of `parent` at `rect` (pixels), named by its control id.
    bool CreateImageButton(const QRect& rect, QWidget* parent, int id);
    // Eight picture files (UTF-8 paths, null for none): normal, hover, pressed, disabled of the
    // first set, then of the second. 0 when the normal picture, or any other given one, cannot
    // be loaded; a file named twice is loaded once.
    int SetBitmaps(const char* normal, const char* hover, const char* pressed,
                   const char* disabled, const char* normal2 = nullptr,
                   const char* hover2 = nullptr, const char* pressed2 = nullptr,
                   const char* disabled2 = nullptr);
    void FitToBitmap();
    void Reset();
    void SetAlternate(bool on);
    void SetToolTipText(const QString& text);
    void SetHover(bool on);

    int ControlId() const { return id_; }
    bool Hovered() const { return hovered_; }
    bool PressedState() const { return pressed_; }
    bool Captured() const { return captured_; }
    // The picture drawn now (null when there is none), and how many files were loaded.
    const QImage* ChosenBitmap() const;
    int LoadedBitmaps() const;
    const std::string& NormalFile() const { return normalFile_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Capture(bool on);
    void ClearBitmaps();

    bool alternate_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    bool captured_ = false;
    std::array<std::unique_ptr<QImage>, 8> bitmaps_;
    std::array<const QImage*, 8> choices_{};
    std::string normalFile_;
    QString toolTipText_;
    int id_ = 0;
};

// A one-line text that scrolls from right to left, 2 pixels per paint, a paint every 50 ms once
// it has been painted; it starts again at the right edge once it has left on the left.
class CMarqueeCtrl : public QLabel {
public:
    static constexpr int kTimerId = 100;
    static constexpr int kIntervalMs = 50;
    explicit CMarqueeCtrl(QWidget* parent = nullptr);
    // The font is the owner's and must outlive the control.
    void SetMarqueeFont(const QFont* font, bool redraw);
    int Offset() const { return offset_; }
    int LastTextLeft() const { return lastLeft_; }
    bool TimerStarted() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    const QFont* font_ = nullptr;
    QBasicTimer timer_;
    int offset_ = 0;
    int lastLeft_ = 0;
};

// A child area (a picture static) that its owner draws.
class PaintedFrame : public QWidget {
public:
    PaintedFrame(QWidget* parent, int id, std::function<void(QPainter&, const QRect&)> paint);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// Fitting a window rectangle onto the display monitors (at most 16 are looked at): one that
// lies inside a monitor stays; otherwise it is moved into each monitor it overlaps in turn,
// stopping at the first that holds its original top-left corner; one that overlaps none is
// centred on the first monitor.
QRect FitRectOntoMonitors(const QRect& rect, const std::vector<QRect>& monitors);
// The picture's size reduced, keeping its proportions, to at most maxWidth × maxHeight.
QSize FitPictureSize(const QSize& picture, int maxWidth, int maxHeight);

// The enlarged picture view: the picture above a strip tiled with the strip picture and a
// close button centred in it.
class CBigWin : public classlib::TemplateDialog {
public:
    static constexpr int kStrip = 200, kClose = 201, kPicture = 202;
    explicit CBigWin(QWidget* parent = nullptr);
    ~CBigWin() override;
    // The folder holding dtbase3.bmp and the close button's dtclose0/3/1.bmp.
    void SetPictureFiles(const std::string& folder);
    // The picture is the caller's and must outlive the view.
    void SetPicture(const QImage* picture);
    // Where the view's lower-left corner goes (screen pixels).
    void SetAnchor(int left, int bottom);
    bool CreateView();
    // A nonzero command places and shows the view; 0 hides it.
    void ShowView(int command);

    QSize ShownSize() const { return shown_; }
    const QImage& StripPicture() const { return strip_; }
    int StripTileWidth() const { return tileWidth_; }
    bool Created() const { return created_; }

protected:
    bool OnInitDialog() override;

private:
    QPointer<QWidget> pictureFrame_;
    QPointer<QWidget> stripFrame_;
    CImageButtonEx2* close_ = nullptr;
    const QImage* picture_ = nullptr;
    QImage strip_;
    int tileWidth_ = 0;
    QSize pictureSize_;
    QSize shown_;
    int left_ = 0;
    int bottom_ = 0;
    bool created_ = false;
    std::string stripFile_, closeNormal_, closeHover_, closePressed_;
};

class CWaitDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 146;
    // range < 0: no progress bar.
    CWaitDialog(QWidget* parent, int mode, const QString& message, int range);
    ~CWaitDialog() override;
    void Step();
    int Steps() const { return steps_; }

protected:
    bool OnInitDialog() override;

private:
    int mode_;
    QString message_;
    int range_;
    int steps_ = 0;
    QPointer<QWidget> disabled_;
};

} // namespace corelink
