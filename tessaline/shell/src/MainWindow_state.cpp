// Deferred messages and small state services of the main window.
#include "shell/MainWindow_state.h"
#include "shell/AppHooks.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/WindowFrame.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <qtforms/rt_msgbox.h>

namespace tessaline::MainWindow {

namespace {
constexpr int32_t vbExclamation = 48;
// The text stays in PendingMessage after the box closes, so a later call with an empty text shows
// it again until DelayDispMessageClear runs.
void ShowPending() {
    rt::MsgBox(form().PendingMessage, vbExclamation, Shell().AppProductName);
}
} // namespace

// The first message wins: a non-empty text is dropped while another is pending. An empty text
// stores nothing and only asks for the pending one to be shown. With the channel inactive, "A" is
// kept and a following "B" is lost; an empty call once the channel is active shows "A".
void DelayDispMessage(const QString& errmsg) {
    auto& w = form();
    if (!errmsg.isEmpty()) {
        if (!w.PendingMessage.isEmpty())
            return;
        w.PendingMessage = errmsg;
        if (Hooks().ChannelActive())
            ShowPending();
    } else if (!w.PendingMessage.isEmpty() && Hooks().ChannelActive()) {
        ShowPending();
    }
}

void DelayDispMessageClear() {
    form().PendingMessage.clear();
}

void SetFileProduct(int32_t productId) {
    // The limit itself counts as old: 9910 gives true, 9911 false.
    form().OldProductFile = productId <= 9910;
}

void SetCtrlKedDownMode(int16_t mode) {
    form().CtrlKeyDownMode = mode;
}
int16_t GetCtrlKedDownMode() {
    return form().CtrlKeyDownMode;
}

void FormHide() {
    // The palette item's property window belongs to the main window and goes with it.
    if (Hooks().ClosePropWindow)
        Hooks().ClosePropWindow();
    form().hide();
}


int16_t FrameDraw(int32_t& wParam, int32_t& lParam) {
    return static_cast<int16_t>(CustomFrame::FrameDraw(wParam, lParam));
}

void SetDetailPropShowMode(int16_t mode) {
    // Any non-zero mode, -1 included, is stored as true.
    Shell().DetailPropShowMode = mode != 0;
}
bool GetDetailPropShowMode() {
    return Shell().DetailPropShowMode;
}

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
void ThumbnailNoOp() {}
} // namespace tessaline::QW_MAIN
