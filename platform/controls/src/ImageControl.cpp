/*
 * A label that acts as a picture button: it turns Qt mouse events into MouseDown, MouseMove,
 * MouseUp, Click and DblClick signals and paints a picture, or a drawn face with the fallback text
 * where it has none. A press and its release work together through pressed_, which decides whether
 * the release counts as a click. The frame is painted last, over whichever face was chosen.
 */
#include "controls/ImageControl.h"

#include "controls/ControlAccessibility.h"
#include "controls/ControlPictures.h"

#include <qtforms/EventAdapters.h>

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace controls {

ImageControl::ImageControl(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    InstallControlAccessibility();
}

void ImageControl::LoadPicture(const QString& path) {
    SetPicture(path, controls::LoadPicture(path));
}

void ImageControl::SetPicture(const QString& path, const QPixmap& picture) {
    path_ = path;
    setPixmap(picture);
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    const rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseDown(a.Button, a.Shift, a.X, a.Y);
}

void ImageControl::mouseMoveEvent(QMouseEvent* e) {
    const rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseMove(a.Button, a.Shift, a.X, a.Y);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    const rt::MouseArgs a = rt::MouseArgsOf(*e);
    emit MouseUp(a.Button, a.Shift, a.X, a.Y);
    // A click needs a left press and a left release inside the control; dragging off before the
    // release cancels it. Qt sends the second press of a double click to mouseDoubleClickEvent,
    // which leaves pressed_ false, so the release after it emits MouseUp but no second Click.
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
    pressed_ = false;
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

void ImageControl::SetFallbackText(const QString& text) {
    fallback_ = text;
    update();
}

void ImageControl::SetFrame(const QColor& colour, int width) {
    if (frameColour_ == colour && frameWidth_ == width)
        return;
    frameColour_ = colour;
    frameWidth_ = std::max(width, 0);
    update();
}

void ImageControl::paintEvent(QPaintEvent* e) {
    if (!pixmap().isNull() && !isEnabled()) {
        // A disabled image shows its picture as it stands: the program gives a disabled button
        // its own greyed picture, which the style's greying would wash out a second time.
        QPainter p(this);
        const QRect area = contentsRect();
        if (hasScaledContents()) {
            p.drawPixmap(area, pixmap());
        } else {
            const QRect at = QStyle::alignedRect(
                layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                pixmap().deviceIndependentSize().toSize(), area);
            p.drawPixmap(at.topLeft(), pixmap());
        }
    } else if (!pixmap().isNull() || fallback_.isEmpty()) {
        QLabel::paintEvent(e);
    } else {
        QPainter p(this);
        // State 2 gives the greyed caption of a disabled control, 0 the normal one.
        p.drawPixmap(0, 0, DrawnFace(size(), fallback_, isEnabled() ? 0 : 2, underMouse()));
    }
    if (frameWidth_ > 0) {
        QPainter p(this);
        // The frame is never thicker than the control: width 10 on a control of 40 by 6 becomes 6.
        const int w = std::min({frameWidth_, width(), height()});
        p.fillRect(0, 0, width(), w, frameColour_);
        p.fillRect(0, height() - w, width(), w, frameColour_);
        p.fillRect(0, 0, w, height(), frameColour_);
        p.fillRect(width() - w, 0, w, height(), frameColour_);
    }
}

} // namespace controls
