// The OK and Cancel buttons that many dialogs end with, on a row of their own.
#pragma once

#include <qtforms/Form.h>

class QBoxLayout;
class QPushButton;

namespace tessaline {

struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// OK and Cancel at the right end of the row `row` (after a stretch of factor `stretch`), the
// row put at the foot of `layout`, and the two made the form's Enter and Esc buttons.
void EndButtonRow(Form& form, QBoxLayout* row, QBoxLayout* layout, QPushButton* ok,
                  QPushButton* cancel, int stretch);

// "OK" and "キャンセル" with the object names given, right-aligned on a row (after a stretch of
// factor `stretch`) at the foot of `layout`, and made the form's Enter and Esc buttons.
OkCancelButtons AddOkCancelRow(Form& form, QBoxLayout* layout, const char* okName,
                               const char* cancelName, int stretch);

} // namespace tessaline
