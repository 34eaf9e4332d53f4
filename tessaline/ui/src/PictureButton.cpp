#include "ui/PictureButton.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace tessaline {

namespace {
QString Existing(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}
} // namespace

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("ButtonImage"));
    image_->setScaledContents(true);
    image_->setGeometry(rect());
    image_->setMouseTracking(true);
    image_->installEventFilter(this);
}

void PictureButton::SetNormalBitmap(const QString& path) { normal_ = Existing(path); }
void PictureButton::SetDownBitmap(const QString& path) { down_ = Existing(path); }
void PictureButton::SetDisableBitmap(const QString& path) { disable_ = Existing(path); }
void PictureButton::SetOverBitmap(const QString& path) { over_ = Existing(path); }

void PictureButton::Show(const QString& path) {
    shown_ = path;
    image_->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

void PictureButton::ShowStateImage() {
    if (!enabled_)
        Show(disable_);
    else if (twoState_ && pressed_)
        Show(down_);
    else
        Show(normal_);
}

void PictureButton::SetEnabled(bool on) {
    enabled_ = on;
    ShowStateImage();
}

void PictureButton::SetPressed(bool on) {
    pressed_ = on;
    ShowStateImage();
}

void PictureButton::InitControl() {
    Show(normal_);
}

void PictureButton::ResetOverImage() {
    if (!hover_)
        return;
    Show(normal_);
    hover_ = false;
}

void PictureButton::MouseDownOnImage() {
    if (!enabled_)
        return;
    held_ = true;
    Show(down_);
    if (twoState_)
        emit Click();
}

void PictureButton::MouseMoveOnImage() {
    // The mouse-over look does not depend on the enabled state.
    if (held_ || over_.isEmpty() || hover_)
        return;
    Show(over_);
    emit MouseOver();
    hover_ = true;
}

void PictureButton::MouseUpOnImage() {
    if (!enabled_)
        return;
    held_ = false;
    if (!twoState_)
        Show(normal_);
}

void PictureButton::ClickOnImage() {
    if (enabled_ && !twoState_)
        emit Click();
}

void PictureButton::resizeEvent(QResizeEvent*) {
    image_->setGeometry(rect());
}

bool PictureButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != image_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only a press the image saw as one can end in a click: the second press of a double
        // click comes as a double click and no press, and its release clicks nothing.
        armed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        MouseDownOnImage();
        return true;
    case QEvent::MouseMove:
        MouseMoveOnImage();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool inside = image_->rect().contains(mouse->position().toPoint());
        const bool armed = armed_;
        armed_ = false;
        MouseUpOnImage();
        // The click follows a down and an up of the left button on the image; the other
        // buttons press and release the picture only.
        if (armed && inside && mouse->button() == Qt::LeftButton)
            ClickOnImage();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace tessaline
