// Whether a dialog of a fixed size holds what it shows: every named control it shows lies inside
// it and is no smaller than its own minimum size.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <string>

namespace tessaline::testing {

inline void ExpectControlsWhole(QWidget& dialog, const std::string& where) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog) || w->objectName().isEmpty())
            continue;
        const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        const std::string at = w->objectName().toStdString() + " " + where;
        EXPECT_TRUE(dialog.rect().contains(r))
            << at << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << at;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << at;
    }
}

} // namespace tessaline::testing
