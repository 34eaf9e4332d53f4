// Deferred messages and small state services of the main window.
#include "channel/CommandForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_shell.h"
#include "shell/WindowFrame.h"
#include "shell/globals.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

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

void DelayDispMessageClear() {
    form().PendingMessage.clear();
}

void SetFileProduct(int32_t productId) {
    form().OldProductFile = productId <= 9910;
}

void SetCtrlKedDownMode(int16_t mode) {
    form().CtrlKeyDownMode = mode;
}
int16_t GetCtrlKedDownMode() {
    return form().CtrlKeyDownMode;
}

void FormHide() {
    form().hide();
}

namespace {
void Tick(const char* name, int16_t index, bool checked) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetChecked(checked);
}
} // namespace

int16_t FrameDraw(int32_t& wParam, int32_t& lParam) {
    return static_cast<int16_t>(CustomFrame::FrameDraw(wParam, lParam));
}

void SetDetailPropShowMode(int16_t mode) {
    DetailPropShowMode = mode != 0;
}
bool GetDetailPropShowMode() {
    return DetailPropShowMode;
}

void SyncWalkMethodMenus() {
    int32_t walls = 1, method = 1;
    Kxi_GetWalkThroughMode(&walls, &method);
    for (int16_t i = 0; i < 3; ++i)
        Tick("MethodCheck", i, false);
    Tick("MethodCheck", static_cast<int16_t>(1 - method), true);
    Tick("PollingCheck", -1, walls == 0);
}

void SyncDisplayMenus() {
    const int32_t grid = Kxi_GetGridMode();
    Tick("AlignToGridMenu", -1, (grid & 1) != 0);
    Tick("GridModeMenu", -1, (grid & 2) != 0);
    Tick("GuideGridModeMenu", -1, (grid & 8) != 0);
    Kxi_SetGridMode(grid & 11);
    Tick("ShadingModeMenu", -1, Kxi_GetShadingMode() == 1);
    Tick("OutlineModeMenu", -1, Kxi_GetOutlineFlag() == 1);
    Tick("WhiteModelModeMenu", -1, Kxi_GetWhiteModelFlag() == 1);
    Tick("DispModeMenu", 5, m_clsSection != nullptr || m_SectionView);
    Tick("DispModeMenu", 6, Kxi_GetDrawOption(0x30000) != 0 || Kxi_GetDrawOption(0x30001) != 0);
    Tick("PersModeMenu", -1, Kxi_GetDrawOption(51) != 0);
}

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
void ThumbnailNoOp() {}
} // namespace tessaline::QW_MAIN
