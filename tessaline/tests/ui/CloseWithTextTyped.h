// Closing a dialog while a text box holds what the user typed: the close box, Escape in the box,
// or a click on the dialog's Cancel button, which takes the focus from the box first.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tessaline::testing {

enum class CloseBy { CloseBox, Escape, CancelClick };

inline const char* CloseByName(CloseBy how) {
    return how == CloseBy::CloseBox ? "close box" : how == CloseBy::Escape ? "Escape" : "Cancel";
}

// Gives `box` of the shown `dialog` the focus, types `typed` over its text and closes the
// dialog as `how` says (`cancel` is its Cancel button).
inline void TypeAndClose(QWidget& dialog, QLineEdit& box, const QString& typed, CloseBy how,
                         QAbstractButton& cancel) {
    dialog.activateWindow();
    box.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box.hasFocus());
    box.selectAll();
    QTest::keyClicks(&box, typed);
    if (how == CloseBy::CloseBox)
        dialog.close();
    else if (how == CloseBy::Escape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        QTest::mouseClick(&cancel, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace tessaline::testing
