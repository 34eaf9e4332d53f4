#include "qtforms/PictureBox.h"

#include "qtforms/EventAdapters.h"
#include "qtforms/rt_convert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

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
        } else if (mode == PictureBox::vbNotXorPen) {
            p_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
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

// Cuts the line to the rectangle (Liang-Barsky); false when nothing of it is inside. Lines far
// outside the picture are drawn only where they can show, and in bounded time. A cut end is
// taken from the line's equation a x + b y + c = 0, whose terms the float ends give exactly
// enough: stepping along the line from an end far away would lose the place entirely.
bool Clip(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    double t0 = 0, t1 = 1;
    int e0 = -1, e1 = -1; // the edge each cut lies on
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0 && t > t0) {
            t0 = t;
            e0 = i;
        } else if (p[i] > 0 && t < t1) {
            t1 = t;
            e1 = i;
        }
        if (t0 > t1)
            return false;
    }
    const double a = dy, b = -dx, c = x2 * y1 - x1 * y2;
    const double edges[4] = {r.left(), r.right(), r.top(), r.bottom()};
    auto at = [&](int edge, double& x, double& y) {
        if (edge < 2) {
            x = edges[edge];
            y = -(a * x + c) / b;
        } else {
            y = edges[edge];
            x = -(b * y + c) / a;
        }
    };
    // An end inside stays exactly as given, so a line drawn again touches the same pixels.
    double ax = x1, ay = y1;
    if (e0 >= 0)
        at(e0, ax, ay);
    if (e1 >= 0)
        at(e1, x2, y2);
    x1 = ax;
    y1 = ay;
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// The pixels a figure can touch, for the part of the widget to show again.
QRect Touched(const QRectF& r, int width) {
    const int grow = width / 2 + 2;
    return r.normalized().toAlignedRect().adjusted(-grow, -grow, grow, grow);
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
    currentX_ = x2;
    currentY_ = y2;
    // Only the part inside the picture (and a margin for the pen) is drawn.
    const QRectF inside = QRectF(image_.rect()).adjusted(-drawWidth_ - 2, -drawWidth_ - 2,
                                                         drawWidth_ + 2, drawWidth_ + 2);
    if (kind == LineKind::Line) {
        double a = x1, b = y1, e = x2, f = y2;
        if (!Clip(a, b, e, f, inside))
            return;
        x1 = float(a);
        y1 = float(b);
        x2 = float(e);
        y2 = float(f);
    } else {
        const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        if (!std::isfinite(box.width()) || !std::isfinite(box.height()) || !box.intersects(inside))
            return;
        // Edges beyond the margin cannot show: they are drawn on the margin instead.
        auto within = [](float v, double lo, double hi) { return float(std::clamp<double>(v, lo, hi)); };
        x1 = within(x1, inside.left(), inside.right());
        x2 = within(x2, inside.left(), inside.right());
        y1 = within(y1, inside.top(), inside.bottom());
        y2 = within(y2, inside.top(), inside.bottom());
    }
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
    Refresh(Touched(QRectF(QPointF(x1, y1), QPointF(x2, y2)), drawWidth_));
}

void PictureBox::Stroke(const QPainterPath& path, int32_t colour) {
    EnsureImage();
    const QRectF bounds = path.boundingRect();
    if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height()) ||
        !bounds.adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_).intersects(image_.rect()))
        return;
    PenPainter pp(image_, drawMode_, colour == -1 ? foreColor_ : colour, drawWidth_);
    // The outline of the whole stroke filled once: stroking the parts one by one would draw
    // their overlaps twice, which an exclusive-or pen takes out again.
    QPainterPath outline = QPainterPathStroker((*pp).pen()).createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    (*pp).fillPath(outline, (*pp).pen().color());
    Refresh(Touched(bounds, drawWidth_));
}

void PictureBox::PSet(float x, float y, int32_t colour) {
    EnsureImage();
    Pixels(image_, drawMode_, colour == -1 ? foreColor_ : colour).Plot(Px(x), Px(y));
    currentX_ = x;
    currentY_ = y;
    Refresh(Touched(QRectF(x, y, 0, 0), 1));
}

void PictureBox::PaintPolygon(const QPolygon& polygon) {
    EnsureImage();
    if (fillStyle_ != vbFSSolid || polygon.size() < 3)
        return;
    {
        PenPainter pp(image_, drawMode_, fillColor_, 1);
        (*pp).setBrush((*pp).pen().color());
        (*pp).setPen(Qt::NoPen);
        (*pp).drawPolygon(polygon, Qt::WindingFill);
    }
    Refresh(Touched(QRectF(polygon.boundingRect()), 1));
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

void PictureBox::Refresh(const QRect& changed) {
    if (!inPaint_)
        update(changed);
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
    emit KeyDown(rt::VirtualKeyOf(*e), rt::KeyShiftBits(*e));
    if (int32_t c = rt::KeyAsciiOf(*e))
        emit KeyPress(c);
    // Escape goes on to the window, so that a dialog's cancel button works wherever the focus is.
    if (e->key() == Qt::Key_Escape)
        e->ignore();
}

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    emit KeyUp(rt::VirtualKeyOf(*e), rt::KeyShiftBits(*e));
}
