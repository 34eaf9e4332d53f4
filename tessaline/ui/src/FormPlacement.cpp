#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>

#include <QGuiApplication>
#include <QScreen>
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const float sw = static_cast<float>(screen->geometry().width() * kTwipsPerPixel);
    const float sh = static_cast<float>(screen->geometry().height() * kTwipsPerPixel);
    if (sw - left < width)
        left = sw - width;
    if (sh - top < height)
        top = sh - height;
}

} // namespace tessaline::QW_UICTL

namespace tessaline::QW_MAIN {
void SetWindowZOrder(QWidget* window, int32_t insertAfter) {
    if (!window || (insertAfter != kHwndTopmost && insertAfter != kHwndNoTopmost))
        return;
    const bool on = insertAfter == kHwndTopmost;
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides the window; it comes back where it was.
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window->setGeometry(place);
        window->show();
    }
}
} // namespace tessaline::QW_MAIN
