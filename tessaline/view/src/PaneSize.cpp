// The perspective pane given the thumbnail proportions: a whole multiple of 100 x 63 pixels, as
// large as the screen's work area allows, by the splitter cross or the window's size.
#include "view/MainWindow_view.h"

#include "shell/MainWindowForm.h"
#include "ui/QW_UICTL.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {
constexpr int32_t kUnitW = 100, kUnitH = 63;

// What the window adds around the panes' area, each way: frame, menu, bars, tabs, palettes.
int32_t VerticalFrame(const MainWindowForm& w) {
    return w.frameGeometry().height() - Split().Height;
}
int32_t HorizontalFrame(const MainWindowForm& w) {
    return w.frameGeometry().width() - Split().Width;
}

QRect WorkArea(const MainWindowForm& w) {
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, 1024, 768};
    const QRect area = screen->availableGeometry();
    return area.isEmpty() ? screen->geometry() : area;
}

bool MaxOrMin(const MainWindowForm& w) {
    return w.isMaximized() || w.isMinimized();
}

int32_t PaneW(int16_t pane) {
    return view::PaneWidth(pane);
}
int32_t PaneH(int16_t pane) {
    return view::PaneHeight(pane);
}
} // namespace

void ResizeWindowForPane(int32_t width, int32_t height) {
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return;
    // Qt sizes the inside of the window; its frame comes on top.
    const int32_t b = HorizontalFrame(*w);
    w->resize(width + b - (w->frameGeometry().width() - w->width()), w->height());
    const int32_t a = VerticalFrame(*w);
    w->resize(w->width(), height + a - (w->frameGeometry().height() - w->height()));
}

bool ReSizeDrawArea() {
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return false;
    if (MaxOrMin(*w) && View().SplitType != SplitLayout::FourPanes)
        SplitAMenu_CB(1, -1);
    const int32_t a = VerticalFrame(*w), b = HorizontalFrame(*w);
    const QRect area = WorkArea(*w);
    const int32_t e = area.height() - a, f = area.width() - b;
    int32_t k = 4;
    if (View().SplitType == SplitLayout::Perspective ||
        View().SplitType == SplitLayout::PlanAndPerspective)
        k = std::max((800 - b) / kUnitW, (576 - a) / kUnitH);
    const int32_t h = PaneH(3), l = PaneW(3);
    const int32_t m = h / kUnitH, o = l / kUnitW;
    int32_t n = (m >= k && o >= k) ? std::min(m, o) : k;
    if (l == kUnitW * n && h == kUnitH * n)
        return false;
    if (kUnitW * (n + 1) < f && kUnitH * (n + 1) < e)
        ++n;
    const int32_t W = kUnitW * n, H = kUnitH * n;
    auto& split = Split();
    // The cross placed here stays: no stored proportion is to be put back over it.
    View().SavedCrossX = View().SavedCrossY = 0;
    w->PendingSplitX = w->PendingSplitY = 0;
    const int32_t bar = split.BarWidth;
    if (View().SplitType == SplitLayout::FourPanes) {
        const int32_t u = PaneW(1) + PaneW(0) + bar, v = PaneH(2) + PaneH(0) + bar;
        if (MaxOrMin(*w) || (u >= W && v >= H)) {
            split.CrossX = int16_t(u - W);
            split.CrossY = int16_t(H + bar);
            Mai_ResizeSplit(-1);
        } else {
            SplitAMenu_CB(2, 0);
            ResizeWindowForPane(W, H);
        }
    } else if (View().SplitType == SplitLayout::PlanAndPerspective) {
        const int32_t u = PaneW(3) + PaneW(2) + bar;
        if (u < W) {
            SplitAMenu_CB(2, 0);
            ResizeWindowForPane(W, H);
        } else {
            split.CrossX = int16_t(u - W);
            w->resize(w->width(), a + H - (w->frameGeometry().height() - w->height()));
            Mai_ResizeSplit(-1);
        }
    } else {
        ResizeWindowForPane(W, H);
    }
    if (!view::PaneVisible(3))
        return true;
    QW_UICTL::SetStatusMessage(QStringLiteral("パース図のサイズを変更しました w,h=(") +
                               QString::number(float(PaneW(3))) + QStringLiteral(",") +
                               QString::number(float(PaneH(3))) + QStringLiteral(")"));
    return true;
}

} // namespace tessaline::MainWindow
