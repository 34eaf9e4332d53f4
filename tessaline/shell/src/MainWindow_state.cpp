// Deferred messages and small state services of the main window.
#include "channel/CommandForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_shell.h"
#include "shell/globals.h"

#include <qtforms/rt_msgbox.h>

namespace tessaline::MainWindow {

namespace {
constexpr int32_t vbExclamation = 48;
void ShowPending() {
    rt::MsgBox(form().PendingMessage, vbExclamation, AppProductName);
}
} // namespace

void DelayDispMessage(const QString& errmsg) {
    auto& w = form();
    if (!errmsg.isEmpty()) {
        if (!w.PendingMessage.isEmpty())
            return;
        w.PendingMessage = errmsg;
        if (CommandForm::GetActive())
            ShowPending();
    } else if (!w.PendingMessage.isEmpty() && CommandForm::GetActive()) {
        ShowPending();
    }
}

void DelayDispMessageClear() { form().PendingMessage.clear(); }

void SetFileProduct(int32_t productId) { form().OldProductFile = productId <= 9910; }

void SetCtrlKedDownMode(int16_t mode) { form().CtrlKeyDownMode = mode; }
int16_t GetCtrlKedDownMode() { return form().CtrlKeyDownMode; }

void FormHide() { form().hide(); }

} // namespace tessaline::MainWindow
