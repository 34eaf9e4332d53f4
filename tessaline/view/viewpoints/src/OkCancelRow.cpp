/*
 * Passes the form's layout to the shared OK/Cancel row, hands the two created buttons back through
 * the reference parameters and connects their clicks to the caller's handlers, putting the form's
 * name in each place string.
 */
#include "OkCancelRow.h"

#include "shell/DialogButtons.h"

#include <qtforms/rt_trap.h>

#include <QPushButton>

namespace tessaline::viewpoints {

void AddOkCancelRow(Form& form, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                    std::function<void()> onOk, std::function<void()> onCancel) {
    const OkCancelButtons b = tessaline::AddOkCancelRow(form, layout, "OKCmd", "CancelCmd", 0);
    ok = b.ok;
    cancel = b.cancel;
    rt::Connect(ok, &QPushButton::clicked, &form, form.Name() + QStringLiteral(".OKCmd_Click"),
                std::move(onOk));
    rt::Connect(cancel, &QPushButton::clicked, &form,
                form.Name() + QStringLiteral(".CancelCmd_Click"), std::move(onCancel));
}

} // namespace tessaline::viewpoints
