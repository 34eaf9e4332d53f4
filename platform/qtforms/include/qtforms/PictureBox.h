// The runtime's picture box with a persistent backing image: code draws into the image at
// once (Line, PSet, Cls, or the engine rendering into Image()), with the pen mode of DrawMode,
// and the widget only presents it. XOR marks drawn twice erase themselves. Paint is raised
// from paintEvent before the image is shown; update requests made while it runs are dropped,
// so a Paint handler that draws does not paint again and again.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

#include <cstdint>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    // Pen modes (DrawMode).
    static constexpr int16_t vbInvert = 6;   // inverts what is under the pen
    static constexpr int16_t vbXorPen = 7;   // pen colour XOR the image
    static constexpr int16_t vbNotXorPen = 10; // the inverse of pen colour XOR the image
    static constexpr int16_t vbCopyPen = 13; // pen colour
    // Fill styles (FillStyle) of the regions painted with the current brush.
    static constexpr int16_t vbFSSolid = 0;
    static constexpr int16_t vbFSTransparent = 1;
    // Line kinds.
    enum class LineKind { Line, Box, BoxFilled };

    explicit PictureBox(QWidget* parent = nullptr, const QString& name = QString());

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    int16_t DrawMode() const { return drawMode_; }
    void SetDrawMode(int16_t mode) { drawMode_ = mode; }
    int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int16_t w) { drawWidth_ = w < 1 ? 1 : w; }
    int32_t ForeColor() const { return foreColor_; } // &HBBGGRR
    void SetForeColor(int32_t c) { foreColor_ = c; }
    int32_t BackColor() const { return backColor_; }
    // Also clears the image, as the runtime does.
    void SetBackColor(int32_t c);
    // The current brush: FillColor when FillStyle is solid, nothing when it is transparent
    // (the start).
    int32_t FillColor() const { return fillColor_; }
    void SetFillColor(int32_t c) { fillColor_ = c; }
    int16_t FillStyle() const { return fillStyle_; }
    void SetFillStyle(int16_t style) { fillStyle_ = style; }

    // The current drawing position, where printed text goes next. A Line leaves it at the
    // line's end, a PSet at its point, Cls at the top left corner.
    float CurrentX() const { return currentX_; }
    float CurrentY() const { return currentY_; }
    void SetCurrentX(float x) { currentX_ = x; }
    void SetCurrentY(float y) { currentY_ = y; }

    // Draws from (x1, y1) to (x2, y2) in colour (-1: ForeColor), in pixels.
    void Line(float x1, float y1, float x2, float y2, int32_t colour = -1,
              LineKind kind = LineKind::Line);
    void PSet(float x, float y, int32_t colour = -1);
    // Strokes the path as one figure with DrawWidth and DrawMode: where its parts overlap each
    // pixel is still drawn once, so a not-XOR cross keeps its centre.
    void Stroke(const QPainterPath& path, int32_t colour = -1);
    // Paints the region of the polygon (winding fill) with the current brush and DrawMode; no
    // outline is drawn.
    void PaintPolygon(const QPolygon& polygon);
    // Fills the image with BackColor.
    void Cls();
    // Asks for the image to be shown again (dropped while Paint runs); drawing asks only for
    // the part it changed.
    void Refresh();
    void Refresh(const QRect& changed);

signals:
    void Paint();
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void DblClick();
    void KeyDown(int16_t KeyCode, int16_t Shift);
    void KeyUp(int16_t KeyCode, int16_t Shift);
    void KeyPress(int32_t KeyAscii);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    void EnsureImage();
    QImage image_;
    int16_t drawMode_ = vbCopyPen;
    int16_t drawWidth_ = 1;
    int32_t foreColor_ = 0;
    int32_t backColor_ = 0xFFFFFF;
    int32_t fillColor_ = 0;
    int16_t fillStyle_ = vbFSTransparent;
    bool inPaint_ = false;
    float currentX_ = 0, currentY_ = 0;
};
