/*
 * Adapts a page to screens that are not at the design DPI by fixing its size and resizing the
 * fonts of the given widgets, which must not be null; returns the point size used, or 0 when
 * nothing changed.
 */
#include "fullscreen/OtherDpiLayout.h"

#include <qtforms/rt_screen.h>

#include <QFont>
#include <QWidget>

namespace tessaline::FullScreenPages {

int LayOutForOtherDpi(QWidget& page, std::initializer_list<QWidget*> texts) {
    if (rt::ScreenAtDesignDpi())
        return 0;
    page.setFixedSize(kOtherDpiWidth, kOtherDpiHeight);
    const int points = rt::ScreenFontPoints(9);
    for (QWidget* w : texts) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
    return points;
}

} // namespace tessaline::FullScreenPages
