// Letter keys with which a dialog moves the focus to one of its buttons ("U moves the focus to
// the undo button"), seen by the dialog before its controls. In a text box the letter belongs
// to the text being typed, so there the move takes Ctrl; elsewhere the letter alone moves the
// focus. With Alt the letter is the button's access key, which presses it before any form sees
// the key.
#pragma once

#include <cstdint>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace tessaline::QW_UICTL {

struct FocusKey {
    int16_t keyCode; // virtual-key code of the letter
    QPushButton* button;
};

// For a form's KeyDown: moves the focus to the button of a matching key when that button is
// enabled. In a text box the Ctrl key is swallowed (KeyCode 0), matched or not, so that the
// box does not act on it as well.
void MoveFocusByKey(QWidget& form, int16_t& KeyCode, int16_t Shift,
                    std::initializer_list<FocusKey> keys);

} // namespace tessaline::QW_UICTL
