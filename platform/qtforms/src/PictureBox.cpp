#include "qtforms/PictureBox.h"

#include "qtforms/EventAdapters.h"
#include "qtforms/rt_convert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Thick pens go through QPainter with the pen mode as a raster operation.
class PenPainter {
public:
    PenPainter(QImage& img, int16_t mode, int32_t colour, int16_t width) : p_(&img) {
        QColor c = rt::ToQColor(colour);
        if (mode == PictureBox::vbXorPen) {
            p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        } else if (mode == PictureBox::vbInvert) {
            p_.setCompositionMode(QPainter::RasterOp_NotDestination);
            c = Qt::white;
        }
        QPen pen(c);
        pen.setWidth(width);
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
    }
    QPainter& operator*() { return p_; }

private:
    QPainter p_;
};

// One-pixel pens are drawn pixel by pixel, so that every pixel is touched exactly once: a
// line leaves out its end point, as the system's line drawing does, and the joints of
// XOR polylines and the corners of XOR boxes stay drawn.
class Pixels {
public:
    Pixels(QImage& img, int16_t mode, int32_t colour) : img_(img), mode_(mode) {
        if (img_.format() != QImage::Format_RGB32)
            img_.convertTo(QImage::Format_RGB32);
        rgb_ = rt::ToQColor(colour).rgb() & 0xFFFFFF;
    }
    void Plot(int x, int y) {
        if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height())
            return;
        QRgb& p = reinterpret_cast<QRgb*>(img_.scanLine(y))[x];
        if (mode_ == PictureBox::vbXorPen)
            p = (p ^ rgb_) | 0xFF000000u;
        else if (mode_ == PictureBox::vbNotXorPen)
            p = ~(p ^ rgb_) | 0xFF000000u;
        else if (mode_ == PictureBox::vbInvert)
            p = ~p | 0xFF000000u;
        else
            p = rgb_ | 0xFF000000u;
    }
    // Bresenham from (x1, y1) up to, not including, (x2, y2).
    void Line(int x1, int y1, int x2, int y2) {
        int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
        int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        while (x1 != x2 || y1 != y2) {
            Plot(x1, y1);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
        }
    }
    void Box(int l, int t, int r, int b, bool fill) {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                if (fill || y == t || y == b || x == l || x == r)
                    Plot(x, y);
    }

private:
    QImage& img_;
    int16_t mode_;
    QRgb rgb_;
};

int Px(float v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    EnsureImage();
}

void PictureBox::EnsureImage() {
    QSize want = size().expandedTo(QSize(1, 1));
    if (!image_.isNull() && image_.width() >= want.width() && image_.height() >= want.height())
        return;
    // The backing image only grows, keeping what was drawn, like the runtime's persistent one.
    QSize grown = want.expandedTo(image_.size());
    QImage next(grown, QImage::Format_RGB32);
    next.fill(rt::ToQColor(backColor_));
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

void PictureBox::SetBackColor(int32_t c) {
    backColor_ = c;
    Cls();
}

void PictureBox::Line(float x1, float y1, float x2, float y2, int32_t colour, LineKind kind) {
    EnsureImage();
    const int32_t c = colour == -1 ? foreColor_ : colour;
    if (drawWidth_ <= 1 || kind == LineKind::BoxFilled) {
        Pixels px(image_, drawMode_, c);
        if (kind == LineKind::Line)
            px.Line(Px(x1), Px(y1), Px(x2), Px(y2));
        else
            px.Box(std::min(Px(x1), Px(x2)), std::min(Px(y1), Px(y2)), std::max(Px(x1), Px(x2)),
                   std::max(Px(y1), Px(y2)), kind == LineKind::BoxFilled);
    } else {
        PenPainter pp(image_, drawMode_, c, drawWidth_);
        if (kind == LineKind::Line)
            (*pp).drawLine(QPointF(x1, y1), QPointF(x2, y2));
        else
            (*pp).drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    }
    currentX_ = x2;
    currentY_ = y2;
    Refresh();
}

void PictureBox::PSet(float x, float y, int32_t colour) {
    EnsureImage();
    Pixels(image_, drawMode_, colour == -1 ? foreColor_ : colour).Plot(Px(x), Px(y));
    currentX_ = x;
    currentY_ = y;
    Refresh();
}

void PictureBox::Cls() {
    EnsureImage();
    image_.fill(rt::ToQColor(backColor_));
    currentX_ = currentY_ = 0;
    Refresh();
}

void PictureBox::Refresh() {
    if (!inPaint_)
        update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    EnsureImage();
    inPaint_ = true;
    emit Paint();
    inPaint_ = false;
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    EnsureImage();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseMove(a.Button, a.Shift, a.X, a.Y);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    emit KeyDown(rt::VirtualKeyOf(*e), rt::ShiftBits(e->modifiers()));
    if (int32_t c = rt::KeyAsciiOf(*e))
        emit KeyPress(c);
    // Escape goes on to the window, so that a dialog's cancel button works wherever the focus is.
    if (e->key() == Qt::Key_Escape)
        e->ignore();
}

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(rt::VirtualKeyOf(*e), rt::ShiftBits(e->modifiers()));
}
