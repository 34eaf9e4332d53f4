// The forms runtime's image control: a picture, stretched or not, that raises the mouse events
// in the runtime's terms (Button bits, Shift bits, X and Y in pixels) and Click and DblClick.
// A missing picture file leaves it empty.
#pragma once

#include <QLabel>

#include <cstdint>

namespace controls {

class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr, const QString& name = QString());

    // Loads the picture of a file; a missing file gives an empty picture.
    void LoadPicture(const QString& path);
    // Shows a picture read by the caller, kept as the picture of that file.
    void SetPicture(const QString& path, const QPixmap& picture);
    QString PicturePath() const { return path_; }
    // Shown on a plain face while the picture is empty (a picture file that is not there).
    void SetFallbackText(const QString& text);
    QString FallbackText() const { return fallback_; }
    // A frame drawn over the picture inside the control's rectangle, the picture keeping its
    // place (the palette's mark of the selected item); a width of 0 draws none.
    void SetFrame(const QColor& colour, int width);
    int FrameWidth() const { return frameWidth_; }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool on) { setScaledContents(on); }

signals:
    void Click();
    void DblClick();
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString path_, fallback_;
    bool pressed_ = false;
    QColor frameColour_;
    int frameWidth_ = 0;
};

} // namespace controls
