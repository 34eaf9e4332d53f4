#include "drapewiz/BitmapButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace drapewiz {

CBitmapButtonEx::CBitmapButtonEx(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void CBitmapButtonEx::LoadBitmaps(const QImage& normal, const QImage& selected,
                                  const QImage& focus, const QImage& disabled) {
    bitmaps_[0] = normal;
    bitmaps_[1] = selected;
    bitmaps_[2] = focus;
    bitmaps_[3] = disabled;
    if (!normal.isNull())
        setFixedSize(normal.size());
    update();
}

QSize CBitmapButtonEx::sizeHint() const {
    return bitmaps_[0].isNull() ? QSize(27, 26) : bitmaps_[0].size();
}

void CBitmapButtonEx::SetDrawState(int state) {
    drawState_ = state;
    setEnabled(state != 3);
    update();
}

void CBitmapButtonEx::paintEvent(QPaintEvent*) {
    const QImage* picture = &bitmaps_[0];
    if ((drawState_ == 1 || drawState_ == 2) && !bitmaps_[1].isNull())
        picture = &bitmaps_[1];
    else if (drawState_ == 3 && !bitmaps_[3].isNull())
        picture = &bitmaps_[3];
    QPainter p(this);
    if (!picture->isNull())
        p.drawImage(QPoint(0, 0), *picture);
}

void CBitmapButtonEx::mousePressEvent(QMouseEvent* e) {
    if (drawState_ == 3)
        return;
    if (e->button() == Qt::LeftButton) {
        drawState_ = PressedState();
        update();
    }
    QAbstractButton::mousePressEvent(e);
}

void CBitmapButtonEx::mouseReleaseEvent(QMouseEvent* e) {
    if (drawState_ == 3)
        return;
    if (e->button() == Qt::LeftButton && !KeepsStateOnRelease()) {
        drawState_ = 0;
        update();
    }
    QAbstractButton::mouseReleaseEvent(e);
}

namespace {

void DrawArrow(QPainter& p, const QRectF& r, bool clockwise) {
    QPainterPath path;
    const QPointF c = r.center();
    const double radius = r.width() / 3;
    const double start = clockwise ? 200 : -20, sweep = clockwise ? -220 : 220;
    path.arcMoveTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), start);
    path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), start, sweep);
    p.drawPath(path);
    const QPointF end = path.currentPosition();
    const double side = clockwise ? -1 : 1;
    p.drawLine(end, end + QPointF(side * 4, -3));
    p.drawLine(end, end + QPointF(side * 1, 4));
}

void DrawGlyph(QPainter& p, const QString& glyph, const QRectF& r) {
    const QPointF c = r.center();
    if (glyph == "undo" || glyph == "redo") {
        DrawArrow(p, r, glyph == "redo");
    } else if (glyph == "move") {
        const double a = r.width() / 3;
        p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
        p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
        for (QPointF d : {QPointF(a, 0), QPointF(-a, 0), QPointF(0, a), QPointF(0, -a)}) {
            const QPointF tip = c + d;
            const QPointF back = c + d * 0.7;
            const QPointF across(d.y() * 0.25, d.x() * 0.25);
            p.drawLine(tip, back + across);
            p.drawLine(tip, back - across);
        }
    } else if (glyph == "rotate") {
        DrawArrow(p, r, true);
        p.drawEllipse(c, 1.5, 1.5);
    } else if (glyph == "zoom") {
        const double a = r.width() / 4;
        p.drawEllipse(c - QPointF(2, 2), a, a);
        p.drawLine(c + QPointF(a * 0.6, a * 0.6), c + QPointF(a * 1.6, a * 1.6));
    } else if (glyph == "fit") {
        const QRectF box = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4,
                                      -r.height() / 4);
        p.drawRect(box);
        p.drawLine(r.topLeft() + QPointF(3, 3), box.topLeft());
        p.drawLine(r.bottomRight() - QPointF(3, 3), box.bottomRight());
    } else {
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, glyph);
    }
}

QImage Face(const QString& glyph, QSize size, QColor face, QColor ink, bool sunken, bool focus) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(face);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(sunken ? QColor(90, 90, 90) : QColor(255, 255, 255));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? QColor(255, 255, 255) : QColor(90, 90, 90));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (focus) {
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -2, -2));
    }
    p.setPen(QPen(ink, 1.5));
    QFont f = p.font();
    f.setPixelSize(std::max(10, size.height() / 6));
    p.setFont(f);
    DrawGlyph(p, glyph, r.adjusted(3, 3, -3, -3).translated(sunken ? 1 : 0, sunken ? 1 : 0));
    return img;
}

} // namespace

ButtonBitmaps MakeButtonBitmaps(const QString& glyph, QSize size) {
    const QColor face(236, 236, 236), ink(40, 40, 40);
    return {Face(glyph, size, face, ink, false, false),
            Face(glyph, size, QColor(200, 215, 235), ink, true, false),
            Face(glyph, size, face, ink, false, true),
            Face(glyph, size, face, QColor(170, 170, 170), false, false)};
}

} // namespace drapewiz
