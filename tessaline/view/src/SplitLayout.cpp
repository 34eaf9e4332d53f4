#include "view/PaneTools.h"

#include "view/ViewCommands.h"
#include "ui/FeatureSteps.h"
#include "view/MenuItemStates.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewbars.h"
#include "view/MainWindow_viewcmds.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include <controls/ImageControl.h>
#include "shell/MainWindow_menus.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_section.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_RemoveForm.h"

#include "view/MainWindow_display.h"
#include "view/ViewBarLayout.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>

#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewState.h"
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessaline::view {

namespace {
// The cross is kept in 16 bits; a window wider or taller than they count (a peer can ask for
// one) leaves it at the last place they hold.
int16_t Round16(double v) {
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), double(INT16_MIN), double(INT16_MAX)));
}
} // namespace

void SplitterModel::PlaceCrossByPercent(int16_t xPercent, int16_t yPercent) {
    CrossX = Round16(double(Width) * xPercent / 100.0);
    CrossY = Round16(double(Height) * yPercent / 100.0);
}

void SplitterModel::Resize(int32_t width, int32_t height) {
    // The cross keeps its place in proportion, as a splitter does when its window is resized.
    if (Width > 0 && width != Width)
        CrossX = Round16(double(CrossX) * width / Width);
    if (Height > 0 && height != Height)
        CrossY = Round16(double(CrossY) * height / Height);
    Width = width;
    Height = height;
}

void SplitterModel::Centre() {
    CrossX = Round16(Width / 2.0);
    CrossY = Round16(Height / 2.0);
}

std::array<PaneRect, 4> ComputePaneRects(const SplitterModel& s, SplitLayout splitType) {
    std::array<PaneRect, 4> r{};
    const int32_t L = s.Left, T = s.Top, W = s.Width, H = s.Height, B = s.BarWidth, X = s.CrossX,
                  Y = s.CrossY;
    if (s.Mode == 2) {
        r[2] = {L, T, X - B, H, true};
        r[3] = {L + X + B + 1, T, W - X - B - 1, H, true};
    } else if (splitType == SplitLayout::FourPanes) {
        r[2] = {L, T, X - B, Y - B, true};
        r[3] = {L + X + B + 1, T, W - X - B - 1, Y - B, true};
        r[0] = {L, T + Y + B + 1, X - B, H - Y - B - 1, true};
        r[1] = {L + X + B + 1, T + Y + B + 1, W - X - B - 1, H - Y - B - 1, true};
    } else if (IsSinglePane(splitType)) {
        r[SinglePaneOf(splitType)] = {L, T, W, H, true};
    }
    for (auto& pane : r) {
        if (pane.Width < 1 || pane.Height < 1)
            pane.Shown = false;
        if (!pane.Shown) {
            pane.Width = 1;
            pane.Height = 1;
        }
    }
    return r;
}

} // namespace tessaline::view

namespace tessaline {

void ForgetSavedSplitCross() {
    View().SavedCrossX = View().SavedCrossY = 0;
    // The window's own copy too, or its next layout would hand the start's cross over again.
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->PendingSplitX = w->PendingSplitY = 0;
}

} // namespace tessaline

namespace tessaline::MainWindow {

namespace {
// The splitter's mode for a layout: 1 one pane alone, 2 the plan beside the perspective, 4 the
// cross of four panes.
int16_t SplitterModeOf(SplitLayout layout) {
    return layout == SplitLayout::FourPanes            ? 4
           : layout == SplitLayout::PlanAndPerspective ? 2
                                                       : 1;
}
} // namespace

view::SplitterModel& Split() {
    return View().Splitter;
}

void Mai_ResizeSplit(int16_t redraw) {
    auto& split = Split();
    View().LayoutInProgress = 1;
    if (View().SavedCrossX != 0 && View().SavedCrossY != 0)
        split.PlaceCrossByPercent(View().SavedCrossX, View().SavedCrossY);
    const auto rects = view::ComputePaneRects(split, View().SplitType);
    QW_MAIN::SetViewClipSizes(rects[0].Width, rects[0].Height, rects[1].Width, rects[1].Height,
                              rects[2].Width, rects[2].Height, rects[3].Width, rects[3].Height,
                              false);
    MainWindowForm* form = MainWindowForm::InstanceIfLoaded();
    for (int16_t i = 0; i < view::kPaneCount; ++i) {
        PictureBox* pane = view::Pane(i);
        if (!pane)
            continue;
        pane->hide();
        if (form && form->ShellControls && form->ShellControls->DrawAreaImage.Exists(i))
            form->ShellControls->DrawAreaImage(i).hide();
        // A pane not shown takes its one-pixel size too: the redraw path passes the panes'
        // own sizes, and a stale one would fit the shared plan scale to a pane nobody sees.
        pane->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
    }
    PlaceSplitBars();
    View().LayoutInProgress = 0;
    for (int16_t i = 0; i < view::kPaneCount; ++i) {
        PictureBox* pane = view::Pane(i);
        if (!pane || !rects[i].Shown)
            continue;
        if (redraw == 0) {
            pane->show();
        } else if (split.Mode == 4 && View().SplitType == SplitLayout::FourPanes) {
            pane->show();
            QW_MAIN::RedrawViewsByKind(i);
        } else {
            // Shown and drawn in one step, so the pane never flashes its old picture.
            pane->setUpdatesEnabled(false);
            pane->show();
            QW_MAIN::RedrawViewsByKind(i);
            pane->setUpdatesEnabled(true);
        }
    }
    QW_UICTL::UpdatePaneImageMenus();
    auto& host = view::Host();
    host.PlaceViewBars(view::ComputeViewBarPlaces(split.Mode, View().SplitType, rects,
                                                  host.ViewBarWidths(), Shell().CommandMode,
                                                  host.LightPanelShown()));
    // Last, with the panes shown: the arrangement palette, while it is the one shown, learns the
    // perspective pane's new size (switching to it hands the size over as well).
    if (Shell().PaletteType == PaletteKind::Arrangement)
        UpdateArrangePersSize();
}

void AttachViewPanes(MainWindowForm& window) {
    view::InstallMainWindowViewHost();
    ConnectPaneEvents(window);
    view::InstallMainWindowPaneTools();
    if (PictureBox* pane = view::Pane(2))
        AttachSplitBars(pane->parentWidget());
    // The window's layout has placed the splitter's rectangle.
    window.PaneLayout = [&window] {
        auto& split = Split();
        if (split.CrossX <= 0 || split.CrossX >= split.Width || split.CrossY <= 0 ||
            split.CrossY >= split.Height)
            split.Centre();
        split.Mode = SplitterModeOf(View().SplitType);
        split.BarsShown = split.Mode != 1;
        View().SavedCrossX = window.PendingSplitX;
        View().SavedCrossY = window.PendingSplitY;
        Mai_ResizeSplit(-1);
    };
}

void ConnectViewServices() {
    MainWindow::ModeChangeStepsTable().SetCameraDragMode = &VIW_MAIN::SetCameraDragMode;
}

bool SplitPanesLargeEnough() {
    const auto& s = Split();
    if (!s.BarsShown)
        return true;
    const int32_t W = s.Width, H = s.Height, B = s.BarWidth, X = s.CrossX, Y = s.CrossY;
    auto big = [](int32_t v) { return v > 10; };
    if (s.Mode == 2)
        return big(X - B) && big(W - X - B - 1);
    if (s.Mode == 4)
        return big(H - Y - B - 1) && big(X - B) && big(W - X - B - 1) && big(Y - B);
    return true;
}

void SplitMenu_Click(SplitLayout index, int16_t redraw) {
    auto& split = Split();
    SetSplitMode(index);
    float zoomX = 1.0f, zoomY = 1.0f;
    view::Engine().SetZoomFactor(zoomX, zoomY);
    if (!IsSinglePane(index)) {
        split.BarsShown = true;
        for (int16_t i = 0; i < view::kPaneCount; ++i)
            view::SetPaneVisible(i, true);
        split.Mode = SplitterModeOf(index);
        if (split.BarsShown && !SplitPanesLargeEnough())
            split.Centre();
    } else {
        split.BarsShown = false;
        for (int16_t i = 0; i < view::kPaneCount; ++i)
            view::SetPaneVisible(i, i == SinglePaneOf(index));
        split.Mode = SplitterModeOf(index);
    }
    Mai_ResizeSplit(redraw);
    view::Host().ApplyCommandMode();
}

void ApplyStartSplitLayout(SplitLayout layout) {
    for (int16_t i = 0; i < view::kPaneCount; ++i)
        view::SetPaneVisible(i, false);
    auto& split = Split();
    split.Mode = SplitterModeOf(layout);
    split.BarsShown = split.Mode != 1;
    // One elevation alone ticks the entry of the side its pane shows.
    static const int16_t kSplitMenu[6] = {4, 6, 3, 2, 1, 0};
    int16_t entry = kSplitMenu[StoredNumber(layout)];
    if ((layout == SplitLayout::FrontBack && View().FrontOrBack != 0) ||
        (layout == SplitLayout::Side && View().RightOrLeft != 0))
        ++entry;
    CheckSplitLayoutItem(entry, true);
    if (IsSinglePane(layout))
        view::SetPaneVisible(SinglePaneOf(layout), true);
    // ViewBar(5) holds front at 0 and back at 1, ViewBar(6) left at 0 and right at 1.
    if (layout == SplitLayout::FrontBack)
        SetViewChangeToolbarStateByIndex(5, View().FrontOrBack != 0 ? 1 : 0);
    else if (layout == SplitLayout::Side)
        SetViewChangeToolbarStateByIndex(6, View().RightOrLeft != 0 ? 0 : 1);
}

void ResetSplitMenu_Click() {
    Split().Centre();
    Mai_ResizeSplit(-1);
}

void Split_DragStart() {
    for (int16_t i = 0; i < view::kPaneCount; ++i)
        view::SetPaneVisible(i, false);
}

void Split_Moved() {
    for (int i = 0; i < 4; ++i)
        View().PaneDirty[i] = 1;
    Mai_ResizeSplit(-1);
}

void Mai_RegistPerseSize(int32_t regIdx) {
    const auto& s = Split();
    int32_t width = s.Width, height = s.Height;
    if (s.Mode == 2) {
        width = s.Width - s.CrossX - s.BarWidth - 1;
    } else if (View().SplitType == SplitLayout::FourPanes) {
        width = s.Width - s.CrossX - s.BarWidth - 1;
        height = s.CrossY - s.BarWidth;
    }
    Kxi_RegSetValueLong(regIdx, "PerseWidth", width);
    Kxi_RegSetValueLong(regIdx, "PerseHeight", height);
}

void ChangeViewModeFlg(int16_t view, int16_t other) {
    if (view == 0)
        View().FrontOrBack = other != 0 ? 1 : 0;
    else if (view == 1)
        View().RightOrLeft = other != 0 ? 1 : 0;
}

void GetViewModeflg(int16_t view, int16_t& other) {
    if (view == 0)
        other = View().FrontOrBack != 0 ? -1 : 0;
    else if (view == 1)
        other = View().RightOrLeft != 0 ? -1 : 0;
}


} // namespace tessaline::MainWindow
