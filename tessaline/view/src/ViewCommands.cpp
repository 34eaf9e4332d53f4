#include "shell/AppHooks.h"
#include "shell/ShellState.h"
#include "shell/AppHooks.h"
#include "view/MenuItemStates.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_SectionForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include <kx3d/kx3d.h>
#include <parts/ActionView.h>
#include <view/qw_main/view_targets.h>
#include <view/ViewPanes.h>
#include <qtforms/rt_convert.h>
#include <shell/AppInfo.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_toolbar_state.h>
#include <shell/globals.h>
#include <view/MainWindow_display.h>
#include <controls/Bar3DCR3.h>

#include <QLineEdit>
#include <animation/AnimationState.h>
#include <cmath>
#include <controls/ImageControl.h>
#include <parts/CurrentSelection.h>
#include <qtforms/MenuItem.h>
#include <shell/MainWindow_menus.h>
#include <shell/UndoInfo.h>
#include <shell/qw_main/guidance.h>
#include <ui/NaviInfoClass.h>
#include <ui/QW_UICTL_modes.h>
#include <vector>
#include <view/MainWindow_mouse.h>
#include <view/MainWindow_pick.h>
#include <view/VIW_MAIN_navigate.h>
#include <view/qw_main/redraw.h>
#include <view/qw_main/units.h>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kPersModeButton = 56;
} // namespace

void FollowEyeHeightSlider(float eyeZ) {
    float z = eyeZ;
    const double h = QW_MAIN::FromDisplayUnit(z);
    if (!MainWindowForm::IsLoaded())
        return;
    auto& c = Controls();
    if (c.WalkSlider.Exists(0)) {
        auto& thumb = c.WalkSlider(0);
        const double top = h < 0       ? Animation().WalkSliderBottom
                           : h > 10000 ? Animation().WalkSliderTop
                                       : Animation().WalkSliderTop +
                                             Animation().WalkSliderSpan * (10000 - h) / 10000;
        thumb.move(thumb.x(), int(std::lround(top)));
    }
    if (c.WalkSliderText.Exists(0))
        c.WalkSliderText(0).setText(QString::number(std::lround(h / 10)));
    Kxi_SetTall(&z);
}

void PersModeChange(int16_t index, int16_t redraw) {
    if (index == View().PersCorrectMode)
        return;
    View().PersCorrectMode = index;
    if (HasMenu(QStringLiteral("PersModeMenu")))
        Menu(QStringLiteral("PersModeMenu")).SetChecked(index == 1);
    if (auto* bar = Controls().MainToolBar)
        bar->SetButtonState(kPersModeButton, index == 1 ? 1 : 0);
    Mai_SetPersModeButtonImage(index);
    Kxi_SetDrawOption(51, index == 1 ? 1 : 0);
    // Setting the camera again applies the correction's tilt limit at once.
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    name[sizeof name - 1] = '\0';
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, name);
    if (redraw != 0)
        QW_MAIN::RedrawView(3, false);
    UpdateReCalcWireFlag();
}

void PersModeSelect_CB(int16_t mode, int16_t redraw) {
    if (mode == View().PersCorrectMode)
        return;
    // Inside a command's open record the switch joins that record.
    const bool own = !Undo().InRecording();
    if (own)
        Undo().BeginRecording(mode == 0 ? 40 : 39, QStringLiteral("あおり補正"),
                              QStringLiteral("PersModeSelect_CB"));
    PersModeChange(mode, redraw);
    if (own) {
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
    }
}

void PersModeMenu_Click() {
    const bool on = HasMenu(QStringLiteral("PersModeMenu")) &&
                    Menu(QStringLiteral("PersModeMenu")).Checked();
    PersModeSelect_CB(on ? 0 : 1, -1);
}

void CancelPickModes() {
    Viw_TwoPnt::CancelTwoPointMode();
    Viw_LinePath::EndLinePathMode();
    ReleaseSectionObject();
}
void AllViewMenu_Click(int16_t index) {
    AllViewMenu_CB(index, true, true);
    NaviInfo().SetNaviViewChanged(true);
}

void AllViewMenu_CB(int16_t index, bool redraw, bool record) {
    // Inside a command's open record the fit joins that record.
    record = record && !Undo().InRecording();
    if (record) {
        static const char* const logs[] = {"MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_ALL",
                                           "MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_PERS",
                                           "MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_ORTHO"};
        static const int32_t types[] = {14, 6, 7};
        const int i = index >= 0 && index <= 2 ? index : 0;
        Undo().BeginRecording(types[i], QStringLiteral("全体表示"), QString::fromLatin1(logs[i]));
    }
    if (index == 1)
        QW_MAIN::ShowGuidance(QStringLiteral("AllView1"));
    else if (index == 2)
        QW_MAIN::ShowGuidance(QStringLiteral("AllView2"));
    if (index == 0 || index == 2) {
        VIW_MAIN::SaveViewCenter();
        Kxi_ViewWholeOrthogonal(0);
        if (redraw)
            QW_MAIN::RedrawOrthoViews();
    }
    if (index == 0 || index == 1) {
        VIW_MAIN::ReadDragStartView();
        Kxi_ViewWholePerspective(0, 0, 1.0f);
        UpdateSectionLine();
        if (redraw) {
            QW_MAIN::RedrawView(3, false);
            QW_MAIN::DrawCameraMarks();
        }
    }
    if (redraw) {
        Mai_PrintGridInterval();
        Mai_PrintBaseSize();
    }
    if (record)
        Undo().EndRecording();
    if (Shell().CommandMode == CommandMode::WalkThrough) {
        if (Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3) {
            VIW_MAIN::ReadDragStartView();
            FollowEyeHeightSlider(View().DragStartView.Eye.z);
        }
        view::DecideEnabled(QStringLiteral("WalkUndoMenu"), -1, true);
    } else {
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    }
    UpdateReCalcWireFlag();
}

void ViewWholePart(int16_t which, int32_t part) {
    Undo().BeginRecording(which == 1 ? 6 : which == 2 ? 7 : 14, QStringLiteral("全体表示"),
                          QStringLiteral("MainWindow.Img_DragDrop"));
    if (which != 2)
        VIW_MAIN::ReadDragStartView();
    if (which != 1)
        VIW_MAIN::SaveViewCenter();
    Kxi_SelectParts(part);
    if (which != 1)
        Kxi_ViewWholeOrthogonal(0);
    if (which != 2)
        Kxi_ViewWholePerspective(0, 0, 1.0f);
    const auto& s = CurrentSelection();
    Kxi_SelectParts(s.SelectedPart);
    if (s.HasShape())
        Kxi_SelectShape(s.ShapeModel, s.ShapeNumber);
    NaviInfo().SetNaviViewChanged(true);
    if (which != 1)
        QW_MAIN::RedrawOrthoViews();
    if (which != 2)
        QW_MAIN::RedrawView(3, false);
    QW_MAIN::DrawCameraMarks();
    Mai_PrintGridInterval();
    Mai_PrintBaseSize();
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
}

void ViewWholeAllPanes() {
    Kxi_ViewWholeOrthogonalEx(1, 0.7f);
    QW_MAIN::RedrawOrthoViews();
    Kxi_ViewWholePerspective(1, 0, 0.8f);
    QW_MAIN::RedrawView(3, false);
    QW_MAIN::DrawCameraMarks();
    Mai_PrintGridInterval();
    Mai_PrintBaseSize();
    if (Shell().CommandMode == CommandMode::WalkThrough) {
        view::DecideEnabled(QStringLiteral("WalkUndoMenu"), -1, true);
    } else {
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    }
}

void Mai_SetSelectPartsDirection() {
    // The pick keeps the hit list of the press; the turn itself goes to the pointer's point.
    PickHit hit;
    PickHandleOrObject(3, View().PressX, View().PressY, hit, 2.0f, 0, false);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(3, View().LastX, View().LastY, &p);
    const double len = std::sqrt(double(p.x - e.x) * (p.x - e.x) + double(p.y - e.y) * (p.y - e.y) +
                                 double(p.z - e.z) * (p.z - e.z));
    if (!(dist > 0) || !(len > 0))
        return;
    VIW_MAIN::ReadDragStartView();
    const KxVec3 toPoint{float((p.x - e.x) / len), float((p.y - e.y) / len),
                         float((p.z - e.z) / len)};
    if (Hooks().StartWarp)
        Hooks().StartWarp(e, e, d, toPoint, fov, fov);
    RunMainTimerFast();
}

void OutputRange_Reset() {
    if (Hooks().OutputRangeReset)
        Hooks().OutputRangeReset(false);
}

void UpdateSectionLine() {
    int16_t mode = 0, status = 0;
    if (OutputRangeState(mode, status) && Hooks().UpdateSectionLines)
        Hooks().UpdateSectionLines();
}

void UpdateReCalcWireFlag() {
    if (!MainWindowForm::IsLoaded())
        return;
    if (App().IsTessaform() && Shell().PaletteType == PaletteKind::Arrangement &&
        Controls().ArrangePalette && Hooks().SetReCalcWireFlag)
        Hooks().SetReCalcWireFlag(1);
}

int16_t PickupActionParts(int16_t pane, float x, float y, int32_t& found) {
    int16_t mode = 0, status = 0;
    if (OutputRangeState(mode, status))
        return 0;
    return ActionView::PickActionParts(pane, int32_t(x), int32_t(y), found);
}

void UpdateArrangePersSize() {
    const bool palette = MainWindowForm::IsLoaded() && Controls().ArrangePalette;
    if (palette && QW_MAIN::IsViewPaneDrawable(3) && Hooks().UpdatePersSize)
        Hooks().UpdatePersSize(rt::CLng(view::PaneWidth(3)), rt::CLng(view::PaneHeight(3)));
}

bool OutputRangeState(int16_t& mode, int16_t& status) {
    int32_t editorMode = 0, editorStatus = 0;
    const bool active =
        Hooks().OutputRangeModeStatus && Hooks().OutputRangeModeStatus(editorMode, editorStatus);
    mode = int16_t(editorMode);
    status = int16_t(editorStatus);
    return active;
}

void OutlineModeMenu_Click() {
    const bool on = Kxi_GetOutlineFlag() == 1;
    Kxi_SetOutlineFlag(on ? 0 : 1);
    if (HasMenu(QStringLiteral("OutlineModeMenu")))
        Menu(QStringLiteral("OutlineModeMenu")).SetChecked(!on);
    QW_MAIN::RedrawView(3, false);
}

} // namespace tessaline::MainWindow

namespace tessaline::VIW_MAIN {

void ResetViewpointCombo() {
    auto* bar = MainWindow::Controls().MainToolBar;
    if (!bar)
        return;
    View().UserEventsEnabled = 0;
    bar->SetComboListIndex(MainWindow::kViewComboItem, 0);
    View().UserEventsEnabled = -1;
}
} // namespace tessaline::VIW_MAIN

