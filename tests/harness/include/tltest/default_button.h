// The push button a dialog draws as its default, for tests that check it against the one Enter
// presses. Header only, for the tests of Qt programs.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace tltest {

// The shown button of the window drawn as the default; null when none is. Two drawn so count as
// none, which no dialog shows.
inline QPushButton* DrawnDefaultButton(const QWidget& window) {
    QPushButton* drawn = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window && b->isVisible() && b->isDefault()) {
            if (drawn)
                return nullptr;
            drawn = b;
        }
    return drawn;
}

} // namespace tltest
