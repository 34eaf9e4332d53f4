// The OK and Cancel buttons that the viewpoint dialogs end with.
#pragma once

#include <qtforms/Form.h>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace tessaline::viewpoints {

// "OK" and "キャンセル" (named "OKCmd" and "CancelCmd") right-aligned on a row at the foot of
// `layout`, the form's Enter and Esc buttons, their clicks handed to `onOk` and `onCancel`
// under the places "<form name>.OKCmd_Click" and "<form name>.CancelCmd_Click".
void AddOkCancelRow(Form& form, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                    std::function<void()> onOk, std::function<void()> onCancel);

} // namespace tessaline::viewpoints
