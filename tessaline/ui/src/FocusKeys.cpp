/*
 * Moves the keyboard focus to a button when its key is pressed. In a text field the key must come
 * with Ctrl, so that plain typing still reaches the field; elsewhere the key alone is enough.
 */
#include "ui/FocusKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace tessaline::QW_UICTL {

namespace {
constexpr int16_t kCtrlMask = 2, kAltMask = 4;

bool TakesText(const QWidget* w) {
    if (!w)
        return false;
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}
} // namespace

void MoveFocusByKey(QWidget& form, int16_t& KeyCode, int16_t Shift,
                    std::initializer_list<FocusKey> keys) {
    if ((Shift & kAltMask) != 0)
        return;
    const FocusKey* hit = nullptr;
    // The search runs to the end, so of two rows with the same key the last one wins.
    for (const FocusKey& k : keys)
        if (k.keyCode == KeyCode)
            hit = &k;
    if (!hit)
        return;
    const bool inText = TakesText(form.focusWidget());
    if (inText && (Shift & kCtrlMask) == 0)
        return;
    if (hit->button && hit->button->isEnabled())
        hit->button->setFocus(Qt::ShortcutFocusReason);
    // Cleared even when the button is disabled, so the caller sees 0 instead of the key.
    if (inText)
        KeyCode = 0;
}

} // namespace tessaline::QW_UICTL
