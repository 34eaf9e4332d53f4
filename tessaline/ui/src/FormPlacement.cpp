#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace tessaline::QW_UICTL {

namespace {
constexpr int32_t kTwipsPerPixel = 15;

void ReadOne(int32_t key, const QString& name, int32_t& value) {
    const QByteArray n = name.toUtf8();
    if (Kxi_RegCheckValue(key, n.constData()) != 0) {
        value = 0;
        return;
    }
    int32_t v = 0;
    value = Kxi_RegGetValueLong(key, n.constData(), &v) != 0 ? 0 : v;
}
} // namespace

void LoadFormPosition(const QString& name, int32_t& x, int32_t& y) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0)
        return;
    ReadOne(key, name + u'X', x);
    ReadOne(key, name + u'Y', y);
    Kxi_RegCloseKey(key);
}

void SaveFormPosition(const QString& name, int32_t x, int32_t y) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0)
        return;
    Kxi_RegSetValueLong(key, (name + u'X').toUtf8().constData(), x);
    Kxi_RegSetValueLong(key, (name + u'Y').toUtf8().constData(), y);
    Kxi_RegCloseKey(key);
}

void ClampFormToScreen(int32_t mainRight, int32_t mainBottom, int32_t width, int32_t height,
                       int32_t offsetX, int32_t offsetY, float& left, float& top) {
    left = static_cast<float>(offsetX + mainRight - width);
    top = static_cast<float>(offsetY + mainBottom - height);
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    const QPoint corner(mainRight / kTwipsPerPixel - 1, mainBottom / kTwipsPerPixel - 1);
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole screen; its right and bottom edges are tested last, so a dialog larger than the
    // screen keeps its lower-right corner (and its buttons) on it.
    const QRect area = screen->geometry();
    const float right = static_cast<float>((area.x() + area.width()) * kTwipsPerPixel);
    const float bottom = static_cast<float>((area.y() + area.height()) * kTwipsPerPixel);
    if (right - left < width)
        left = right - width;
    if (bottom - top < height)
        top = bottom - height;
}

void KeepWindowOnScreen(QWidget* window) {
    if (!window || !window->isVisible())
        return;
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // The placement's rule again, now that the frame is known: the left and top edges first,
    // the right and bottom ones last.
    const QRect area = screen->geometry();
    const int right = area.x() + area.width(), bottom = area.y() + area.height();
    QPoint at = frame.topLeft();
    at.setX(std::max(at.x(), area.x()));
    at.setY(std::max(at.y(), area.y()));
    if (right - at.x() < frame.width())
        at.setX(right - frame.width());
    if (bottom - at.y() < frame.height())
        at.setY(bottom - frame.height());
    if (at != frame.topLeft())
        window->move(at);
}

} // namespace tessaline::QW_UICTL

namespace tessaline::QW_MAIN {
void SetWindowZOrder(QWidget* window, int32_t insertAfter) {
    if (!window || (insertAfter != kHwndTopmost && insertAfter != kHwndNoTopmost))
        return;
    const bool on = insertAfter == kHwndTopmost;
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Setting the widget's flag would hide a shown window and show it again, losing a click
    // under way (the press that moved the focus out of a checked box, whose release is OK's).
    // A shown window changes its band in place; one not yet shown takes the flag when it shows.
    const Qt::WindowFlags flags = on ? window->windowFlags() | Qt::WindowStaysOnTopHint
                                     : window->windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (QWindow* native = window->windowHandle(); native && window->isVisible()) {
        window->overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}
} // namespace tessaline::QW_MAIN
