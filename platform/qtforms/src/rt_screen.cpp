/*
 * Reports the primary screen's colour depth, dpi and sizes, and turns the dpi into twips per pixel
 * and font points. The queries all go through Screen(), which reads Qt afresh on each call unless
 * a ScopedScreenInfo has put a fixed answer in the shared static slot.
 */
#include "qtforms/rt_screen.h"

#include "qtforms/rt_convert.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
std::optional<ScreenInfo>& Answers() {
    static std::optional<ScreenInfo> answers;
    return answers;
}

int TwipsFor(double dpi) {
    // At 96 dpi this is 1440 / 96 = 15, also the answer for a dpi of zero or less; 120 dpi gives
    // 12.
    return dpi > 0 ? int(std::lround(1440.0 / dpi)) : 15;
}
} // namespace

ScreenInfo Screen() {
    if (Answers())
        return *Answers();
    ScreenInfo info;
    // Without a display (a tool run without one) the program sees the screen it was made for.
    info.size = QSize(1024, 768);
    info.workArea = QRect(QPoint(0, 0), info.size);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        info.bitsPixel = s->depth();
        info.dpiX = s->logicalDotsPerInchX();
        info.dpiY = s->logicalDotsPerInchY();
        info.size = s->geometry().size();
        info.workArea = s->availableGeometry();
        info.desktop = s->virtualGeometry().size();
    }
    return info;
}

int ScreenBitsPixel() {
    return Screen().bitsPixel;
}
int ScreenTwipsPerPixelX() {
    return TwipsFor(Screen().dpiX);
}
int ScreenTwipsPerPixelY() {
    return TwipsFor(Screen().dpiY);
}
QSize ScreenSize() {
    return Screen().size;
}
QRect ScreenWorkArea() {
    return Screen().workArea;
}
QSize ScreenDesktopSize() {
    const ScreenInfo s = Screen();
    return s.desktop.isValid() ? s.desktop : s.size;
}
bool ScreenAtDesignDpi() {
    return std::lround(Screen().dpiY) == 96;
}
int ScreenFontPoints(double points) {
    // 10 points stay 10 at 96 dpi and become 10 * 12 / 15 = 8 at 120 dpi.
    return std::max(1, int(CInt(points * ScreenTwipsPerPixelY() / 15)));
}

ScopedScreenInfo::ScopedScreenInfo(const ScreenInfo& info) : before_(Answers()) {
    ScreenInfo set = info;
    if (!set.workArea.isValid())
        set.workArea = QRect(QPoint(0, 0), set.size);
    Answers() = set;
}
ScopedScreenInfo::~ScopedScreenInfo() {
    // Putting back the earlier answer, rather than clearing the slot, lets scopes nest.
    Answers() = before_;
}

} // namespace rt
