#include "qtforms/PictureBox.h"

#include "qtforms/EventAdapters.h"
#include "qtforms/rt_convert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A painter on the image with the pen mode applied; lines are aliased, as the runtime drew.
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
        pen.setWidth(width > 1 ? width : 0);
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        brush_ = c;
    }
    QPainter& operator*() { return p_; }
    QColor brushColour() const { return brush_; }

private:
    QPainter p_;
    QColor brush_;
};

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
    {
        PenPainter pp(image_, drawMode_, colour == -1 ? foreColor_ : colour, drawWidth_);
        QPainter& p = *pp;
        if (kind == LineKind::Line) {
            p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        } else {
            QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
            if (kind == LineKind::BoxFilled) {
                p.setPen(Qt::NoPen);
                p.fillRect(r.adjusted(0, 0, 1, 1), pp.brushColour());
            } else {
                p.drawRect(r);
            }
        }
    }
    Refresh();
}

void PictureBox::PSet(float x, float y, int32_t colour) {
    EnsureImage();
    {
        PenPainter pp(image_, drawMode_, colour == -1 ? foreColor_ : colour, 1);
        (*pp).drawPoint(QPointF(x, y));
    }
    Refresh();
}

void PictureBox::Cls() {
    EnsureImage();
    image_.fill(rt::ToQColor(backColor_));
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
}

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(rt::VirtualKeyOf(*e), rt::ShiftBits(e->modifiers()));
}
