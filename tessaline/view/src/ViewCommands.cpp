/*
 * Carries out the view menu's commands and decides which of its items are enabled or ticked in
 * each command mode. InstallViewCommands binds the menu names to their handlers and registers
 * ModeMenus, which rewrites the decisions kept in View().ModeMenus; ModeState lets the items read
 * them. The commands that fit or correct the camera share a pattern: keep the old view, change the
 * camera through kx3d, then redraw and refresh what depends on it. Requests to the output-range
 * editor and the walk go through tables whose entries are tested before use.
 */
#include "view/ViewRequests.h"
#include "shell/MenuRows.h"
#include "shell/ShellState.h"
#include "view/MenuItemStates.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_section.h"
#include "view/MainWindow_view.h"
#include "parts/MenuItemStates.h"
#include "fullscreen/DispModeSettingDlg.h"
#include "viewpoints/Viw_NameForm.h"
#include "viewpoints/Viw_OtherForm.h"
#include "viewpoints/Viw_RemoveForm.h"
#include "view/ViewCommands.h"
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
// Number of the MainToolBar button that PersModeChange presses and releases.
constexpr int16_t kPersModeButton = 56;
} // namespace

// Shows an eye height on the walk slider and its text, then passes it on to Kxi_SetTall. Without a
// main window it returns before that call too, so the height is then not set.
void FollowEyeHeightSlider(float eyeZ) {
    float z = eyeZ;
    const double h = QW_MAIN::FromDisplayUnit(z);
    if (!MainWindowForm::IsLoaded())
        return;
    auto& c = Controls();
    if (c.WalkSlider.Exists(0)) {
        auto& thumb = c.WalkSlider(0);
        // The thumb's y falls as the height rises, and heights outside 0 to 10000 stop at the
        // ends. With WalkSliderTop 100 and WalkSliderSpan 200, h = 2500 gives 100 + 200 * 7500 /
        // 10000 = 250, and h = 10000 gives 100.
        const double top = h < 0       ? Animation().WalkSliderBottom
                           : h > 10000 ? Animation().WalkSliderTop
                                       : Animation().WalkSliderTop +
                                             Animation().WalkSliderSpan * (10000 - h) / 10000;
        thumb.move(thumb.x(), int(std::lround(top)));
    }
    // The text shows a tenth of h as a whole number, so 1604 reads 160.
    if (c.WalkSliderText.Exists(0))
        c.WalkSliderText(0).setText(QString::number(std::lround(h / 10)));
    // Takes the height as it was passed in, not the converted h used for the slider.
    Kxi_SetTall(&z);
}

// Applies the mode to the stored state, the menu tick, the toolbar button, the draw option and the
// camera, without any undo record; PersModeSelect_CB adds that. Mode 1 is on and any other value
// counts as off for the tick and the button.
void PersModeChange(int16_t index, int16_t redraw) {
    // Asking for the mode already in force does nothing at all, not even a redraw.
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
    // The last byte is forced to zero so that the name ends inside the buffer whatever was written
    // to it.
    name[sizeof name - 1] = '\0';
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, name);
    if (redraw != 0)
        QW_MAIN::RedrawView(3, false);
    // Runs even when the caller asked for no redraw, because the camera has been set again either
    // way.
    UpdateReCalcWireFlag();
}

// The undoable way to switch the mode. The test for an unchanged mode comes before the record is
// opened, so that a switch that changes nothing leaves no empty step.
void PersModeSelect_CB(int16_t mode, int16_t redraw) {
    if (mode == View().PersCorrectMode)
        return;
    // Inside a command's open record the switch joins that record.
    const bool own = !Undo().InRecording();
    if (own)
        Undo().BeginRecording(mode == 0 ? 40 : 39, QStringLiteral("あおり補正"),
                              QStringLiteral("PersModeSelect_CB"));
    PersModeChange(mode, redraw);
    // Whoever opened the record closes it. Closing a record that belongs to an outer command would
    // cut that command's step short.
    if (own) {
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
    }
}

// Takes the current state from the menu tick, not from PersCorrectMode. With no such menu the
// state counts as off and mode 1 is requested. The -1 for redraw counts as yes, since
// PersModeChange tests for nonzero.
void PersModeMenu_Click() {
    const bool on = HasMenu(QStringLiteral("PersModeMenu")) &&
                    Menu(QStringLiteral("PersModeMenu")).Checked();
    PersModeSelect_CB(on ? 0 : 1, -1);
}

// Ends the two-point tool, the line-path tool and the hold on the section object without asking
// which of them is active.
void CancelPickModes() {
    Viw_TwoPnt::CancelTwoPointMode();
    Viw_LinePath::EndLinePathMode();
    ReleaseSectionObject();
}
// The menu's entry point redraws, records and marks the view as changed for the navigation. Code
// that calls AllViewMenu_CB directly gets no such mark.
void AllViewMenu_Click(int16_t index) {
    AllViewMenu_CB(index, true, true);
    NaviInfo().SetNaviViewChanged(true);
}

// Fits the whole model into the views: index 0 takes both kinds of view, 1 the perspective alone
// and 2 the orthogonal views alone. The two blocks below overlap on index 0, which is how it gets
// both fits. The redraw flag governs drawing and the printed grid and base sizes, not the fit
// itself.
void AllViewMenu_CB(int16_t index, bool redraw, bool record) {
    // Inside a command's open record the fit joins that record.
    record = record && !Undo().InRecording();
    if (record) {
        static const char* const logs[] = {"MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_ALL",
                                           "MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_PERS",
                                           "MainWindow.AllViewMenu_CB KXE_UNDO_VIEW_ORTHO"};
        static const int32_t types[] = {14, 6, 7};
        // Keeps the two table lookups in range: an index outside 0 to 2 uses entry 0.
        const int i = index >= 0 && index <= 2 ? index : 0;
        Undo().BeginRecording(types[i], QStringLiteral("全体表示"), QString::fromLatin1(logs[i]));
    }
    if (index == 1)
        QW_MAIN::ShowGuidance(QStringLiteral("AllView1"));
    else if (index == 2)
        QW_MAIN::ShowGuidance(QStringLiteral("AllView2"));
    if (index == 0 || index == 2) {
        // The centre has to be saved before the fit replaces it.
        VIW_MAIN::SaveViewCenter();
        Kxi_ViewWholeOrthogonal(0);
        if (redraw)
            QW_MAIN::RedrawOrthoViews();
    }
    if (index == 0 || index == 1) {
        // Reads the camera while it is still the one from before the fit.
        VIW_MAIN::ReadDragStartView();
        Kxi_ViewWholePerspective(0, 0, 1.0f);
        // Follows the fit at once, as the section lines must match the new camera even if nothing
        // is redrawn here.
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
        // The slider follows the fitted camera; the camera from before the fit stays for the
        // step back.
        if (Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3)
            FollowEyeHeightSlider(VIW_MAIN::ReadCamera().Eye.z);
        view::DecideEnabled(QStringLiteral("WalkUndoMenu"), -1, true);
    } else {
        // Sets the mode it already has, so the mode stays the same while its state is applied
        // again. A walk does not come this way and gets its step-back item enabled instead.
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    }
    UpdateReCalcWireFlag();
}

// Fits the views to one part, with which = 1 for the perspective, 2 for the orthogonal views and
// any other value for both. It does so by making the part the kx3d selection for the length of the
// fit and then putting the user's selection back.
void ViewWholePart(int16_t which, int32_t part) {
    Undo().BeginRecording(which == 1 ? 6 : which == 2 ? 7 : 14, QStringLiteral("全体表示"),
                          QStringLiteral("MainWindow.Img_DragDrop"));
    // Both starting views are kept before the first fit, and only those that are about to change.
    if (which != 2)
        VIW_MAIN::ReadDragStartView();
    if (which != 1)
        VIW_MAIN::SaveViewCenter();
    // The selection must be switched before the fits, as this is the only place where they learn
    // of the part.
    Kxi_SelectParts(part);
    if (which != 1)
        Kxi_ViewWholeOrthogonal(0);
    if (which != 2)
        Kxi_ViewWholePerspective(0, 0, 1.0f);
    // Puts the selection back, the part first and the shape after it. Without this the fitted part
    // would stay selected in kx3d while CurrentSelection names another.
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

// Fits both kinds of view with margins of its own, 0.7 for the orthogonal views and 0.8 for the
// perspective. It opens no undo record and keeps neither the camera nor the view centre, so a
// caller that needs a step back has to provide for it beforehand.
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

// Turns the camera towards the point under the pointer without moving it. The press position is
// used for the pick and the last pointer position for the direction, so the two may differ.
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
    // The distance from the eye to the point, worked out in double and used below to bring the
    // direction to length 1. An eye at the origin and a point at (3, 0, 4) give len 5 and the
    // direction (0.6, 0, 0.8).
    const double len = std::sqrt(double(p.x - e.x) * (p.x - e.x) + double(p.y - e.y) * (p.y - e.y) +
                                 double(p.z - e.z) * (p.z - e.z));
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values. A point that falls on the eye has no direction, and the division below would be by
    // zero.
    if (!(dist > 0) || !(len > 0))
        return;
    VIW_MAIN::ReadDragStartView();
    const KxVec3 toPoint{float((p.x - e.x) / len), float((p.y - e.y) / len),
                         float((p.z - e.z) / len)};
    // Start and end share the same eye and the same field of view, so only the direction changes
    // during the warp.
    if (view::WalkRequestsTable().StartWarp)
        view::WalkRequestsTable().StartWarp(e, e, d, toPoint, fov, fov);
    RunMainTimerFast();
}

// Does nothing while the requests table has no entry for the reset.
void OutputRange_Reset() {
    if (view::OutputRequestsTable().OutputRangeReset)
        view::OutputRequestsTable().OutputRangeReset(false);
}

// Asks for new section lines only while the output-range editor is active. The mode and status are
// fetched because OutputRangeState needs somewhere to put them; they are not looked at.
void UpdateSectionLine() {
    int16_t mode = 0, status = 0;
    if (OutputRangeState(mode, status) && view::OutputRequestsTable().UpdateSectionLines)
        view::OutputRequestsTable().UpdateSectionLines();
}

void UpdateReCalcWireFlag() {
    // Checked first because the condition below goes through Controls().
    if (!MainWindowForm::IsLoaded())
        return;
    if (App().IsTessaform() && Shell().PaletteType == PaletteKind::Arrangement &&
        Controls().ArrangePalette && view::OutputRequestsTable().SetReCalcWireFlag)
        view::OutputRequestsTable().SetReCalcWireFlag(1);
}

int16_t PickupActionParts(int16_t pane, float x, float y, int32_t& found) {
    int16_t mode = 0, status = 0;
    if (OutputRangeState(mode, status))
        return 0;
    return ActionView::PickActionParts(pane, int32_t(x), int32_t(y), found);
}

// Reports the size of pane 3 to the arrangement side, provided the palette exists, the pane can be
// drawn and a receiver is registered. Otherwise the call has no effect.
void UpdateArrangePersSize() {
    const bool palette = MainWindowForm::IsLoaded() && Controls().ArrangePalette;
    if (palette && QW_MAIN::IsViewPaneDrawable(3) && view::OutputRequestsTable().UpdatePersSize)
        view::OutputRequestsTable().UpdatePersSize(rt::CLng(view::PaneWidth(3)),
                                                   rt::CLng(view::PaneHeight(3)));
}

// Returns whether the output-range editor is active and writes both outputs in every case. With no
// entry in the table they become 0 and the result is false, so callers need not set them first.
bool OutputRangeState(int16_t& mode, int16_t& status) {
    // The table's function fills 32-bit values, while the callers here work with 16 bits; the
    // locals bridge the two.
    int32_t editorMode = 0, editorStatus = 0;
    const bool active = view::OutputRequestsTable().OutputRangeModeStatus &&
                        view::OutputRequestsTable().OutputRangeModeStatus(editorMode, editorStatus);
    mode = int16_t(editorMode);
    status = int16_t(editorStatus);
    return active;
}

// The flag held by kx3d decides, not the menu tick, so the switch also works where the menu is
// absent. Any flag other than 1 counts as off and is turned on.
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
    // Events are off while the first row is chosen, so the change is not taken for a viewpoint
    // picked by the user. The test for a missing bar comes earlier, so no path leaves the events
    // switched off.
    QW_UICTL::SetControlEventsEnabled(false);
    bar->SetComboListIndex(MainWindow::kViewComboItem, 0);
    QW_UICTL::SetControlEventsEnabled(true);
}
} // namespace tessaline::VIW_MAIN


namespace tessaline::view {

namespace {
// The ticks of the camera modes in force.
void CameraCheckRule(MenuDecisions& m) {
    // A zoom mode takes the tick alone; the orthogonal and perspective modes are ticked together
    // only when no zoom is in force.
    if (IsZooming(Shell().BothViewMode)) {
        m.Check("BothViewChange", StoredNumber(Shell().BothViewMode), true);
    } else {
        m.Check("OrthogonalViewChange", StoredNumber(Shell().OrthogonalViewMode), true);
        CheckPerspectiveModeItem(Shell().PerspectiveViewMode, true);
    }
}
// Turns on again the wall and part display items that CommonState has just turned off. Modes that
// do not call this therefore leave them disabled.
void DisplayGroup(MenuDecisions& m) {
    m.EnableRange("WallDispModeSubMenu", 0, 2, true);
    m.Enable("PartsDispModeSelectMenu", true);
}
void EnablePerspectiveModes(MenuDecisions& m, bool on) {
    // Items 3 and 7 are not in the list and keep the state CommonState gave them.
    for (int16_t i : {0, 1, 2, 4, 5, 6, 8})
        m.Enable("PerspectiveViewChange", i, on);
}
// The camera changes a dialog of the selection or a light must not have.
void DialogCameraLimits(MenuDecisions& m) {
    m.EnableRange("BothViewChange", 1, 2, false);
    m.EnableRange("OrthogonalViewChange", 1, 2, false);
    m.Enable("DispModeMenu", 5, false);
}

// Sets the starting point from which the modes differ. The record outlives the call, so an item
// that a mode changes has to be set here as well, or its state would carry over into the next
// mode.
void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.Enable("PersModeMenu", true);
    m.EnableRange("WallDispModeSubMenu", 0, 2, false);
    for (const char* n : {"AlignModelMenu", "PartsDispModeSelectMenu"})
        m.Enable(n, false);
    for (const char* n : {"FovyMenu", "ViewDatabase"})
        m.Enable(n, true);
    // The ticks of the camera modes are taken away here. CameraCheckRule puts them back in the
    // modes that show them, such as Idle; with a part selected they stay off.
    if (IsZooming(Shell().BothViewMode))
        m.Check("BothViewChange", StoredNumber(Shell().BothViewMode), false);
    m.Check("OrthogonalViewChange", StoredNumber(Shell().OrthogonalViewMode), false);
    CheckPerspectiveModeItem(Shell().PerspectiveViewMode, false);
    m.EnableRange("BothViewChange", 1, 2, true);
    m.EnableRange("OrthogonalViewChange", 1, 2, true);
    m.EnableRange("PerspectiveViewChange", 0, 8, true);
    for (const char* n : {"ViewTwoPointMenu", "RegisterView", "AutoPlayMenu"})
        m.Enable(n, true);
    m.Enable("PerspectiveViewChange2", 2, true);
    m.Enable("FovySelectMenuA", 0, true);
    m.Enable("LeadMenu", 0, true);
    m.Enable("DispModeMenu", 5, true);
    // Item 1 is unavailable while the projection mode is 1.
    m.Enable("PerspectiveViewChange2", 1, Kxi_GetProjectionMode(0, 0) != 1);
    // Needs at least two path entries: with Kxi_GetPathNum at 1 the item is off, with 2 it is on.
    // Video output and a walk being recorded or played turn it off again later.
    m.Enable("LeadMenu", 3, c.Mode != CommandMode::NumericViewpoint && Kxi_GetPathNum() >= 2);
    char name[KX_TEXT_CAPACITY + 4] = {};
    // A result of -1 means there is no view name to start from, so there is nothing to delete.
    m.Enable("DeleteViewMenu", Kxi_GetViewNameTop(1, name) != -1);
    m.Enable("MeasureMenu", true);
    m.Check("MeasureMenu", false);
}

// Sets the items shared by the whole walk first and then those of its three states: recording,
// playback and plain walking. Recording is tested first and wins if both flags are set.
void WalkThroughMenus(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.Enable("MeasureMenu", false);
    DisplayGroup(m);
    m.Enable("FovySelectMenuA", 0, false);
    m.EnableRange("PerspectiveViewChange2", 1, 2, false);
    // Removes only the recorded tick; the correction mode in View().PersCorrectMode is left as it
    // is.
    m.Check("PersModeMenu", false);
    m.Enable("PersModeMenu", false);
    if (c.WalkRecording) {
        // A viewpoint can be registered during recording but not during playback, which is the
        // main difference between the two branches.
        m.Enable("RegisterView", true);
        m.Enable("AutoPlayMenu", false);
        for (int16_t i : {0, 3})
            m.Enable("LeadMenu", i, false);
        m.Check("OrthogonalViewChange", StoredNumber(Shell().OrthogonalViewMode), true);
        EnablePerspectiveModes(m, false);
    } else if (c.WalkPlayback) {
        m.Enable("AutoPlayMenu", false);
        for (int16_t i : {0, 3})
            m.Enable("LeadMenu", i, false);
        m.Enable("RegisterView", false);
    } else {
        // The ticks still show the modes in force, although the perspective items are disabled a
        // few lines down.
        CameraCheckRule(m);
        m.Enable("AutoPlayMenu", true);
        m.EnableRange("BothViewChange", 1, 2, true);
        m.EnableRange("OrthogonalViewChange", 1, 2, true);
        EnablePerspectiveModes(m, false);
        m.Enable("DeleteViewMenu", false);
    }
}

// Writes only what differs from CommonState, which must have run just before. A mode with no case
// of its own keeps that starting point unchanged.
void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::Idle:
        CameraCheckRule(m);
        DisplayGroup(m);
        break;
    case CommandMode::PartSelected:
    case CommandMode::ShapeSelected:
        // Aligning moves the selection: there must be one.
        m.Enable("AlignModelMenu", true);
        DisplayGroup(m);
        break;
    case CommandMode::Select:
    case CommandMode::SunlightCheckPoint:
    case CommandMode::InteriorCheck:
        DisplayGroup(m);
        break;
    case CommandMode::PartSheet:
    case CommandMode::ShapeDialog:
        // These dialogs leave out DisplayGroup, so the wall and part display items stay off,
        // unlike in the light and viewpoint dialogs below.
        m.Enable("MeasureMenu", false);
        DialogCameraLimits(m);
        break;
    case CommandMode::LightDialog:
    case CommandMode::ViewpointDialog:
        m.Enable("MeasureMenu", false);
        DisplayGroup(m);
        DialogCameraLimits(m);
        break;
    case CommandMode::MaterialDialog:
    case CommandMode::ImageChoice:
    case CommandMode::SensorDefinition:
        m.Enable("MeasureMenu", false);
        break;
    case CommandMode::VideoOutput:
        m.Enable("MeasureMenu", false);
        m.Enable("LeadMenu", 3, false);
        break;
    case CommandMode::ShapeDrawing:
        DisplayGroup(m);
        m.Enable("MeasureMenu", false);
        // A part number of -1 means no part. While drawing, aligning is offered for a selected
        // part or a selected shape.
        if (c.SelectedPart != -1 || c.ShapeSelected)
            m.Enable("AlignModelMenu", true);
        break;
    case CommandMode::NumericViewpoint:
        CameraCheckRule(m);
        m.Enable("MeasureMenu", false);
        m.Enable("FovySelectMenuA", 0, false);
        DisplayGroup(m);
        m.Enable("DispModeMenu", 5, false);
        break;
    case CommandMode::WalkThrough:
        WalkThroughMenus(m, c);
        break;
    case CommandMode::Measure:
        // The menu item stays enabled here, so measuring can be ended by the same item that shows
        // its tick.
        m.Check("MeasureMenu", true);
        m.Enable("RegisterView", false);
        m.Enable("ViewDatabase", false);
        break;
    case CommandMode::LightPalette:
    case CommandMode::SunlightPalette:
        m.Enable("MeasureMenu", false);
        m.Enable("DispModeMenu", 5, false);
        // The two palettes share everything except this item, which the sunlight palette keeps.
        if (c.Mode == CommandMode::LightPalette)
            m.Enable("PerspectiveViewChange2", 1, false);
        DisplayGroup(m);
        break;
    default:
        break;
    }
}

// The view commands the running output-range editor must not have, by its step and status.
void OutputRangeLimits(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    // Only ever turns items off. Step 3 with status 2 removes perspective items 4, 5 and 8 as well
    // as orthogonal item 2 and the two-point tool; step 3 with another status removes just the
    // last two; step 5 removes only perspective items 5 and 8.
    const int16_t step = c.OutputRangeMode;
    const bool thirdDone = step == 3 && c.OutputRangeStatus == 2;
    if (thirdDone)
        m.Enable("PerspectiveViewChange", 4, false);
    if (thirdDone || step == 4 || step == 5)
        for (int16_t i : {5, 8})
            m.Enable("PerspectiveViewChange", i, false);
    if (step == 3 || step == 4) {
        m.Enable("OrthogonalViewChange", 2, false);
        m.Enable("ViewTwoPointMenu", false);
    }
}
} // namespace

// Gives read access to the decisions. ModeState hands over this function rather than a copy of the
// record, so a state set up once can follow later changes.
const MenuDecisions& ModeMenuRecord() {
    return View().ModeMenus;
}

// Rewrites the decisions for a command mode. The order matters because later writes win: the
// common state first, then the mode's differences, and the limits of the output-range editor last,
// so that no mode can enable what the editor forbids.
void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = View().ModeMenus;
    CommonState(m, c);
    QW_UICTL::UpdatePaneImageMenus();
    ModeChanges(m, c);
    OutputRangeLimits(m, c);
}

// Builds the state that a menu handler is registered with, answered from the record that ModeMenus
// writes.
MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&ModeMenuRecord});
}

// Writes straight to View().ModeMenus, the same record that ModeMenus passes around as m. Modes 6
// and 7 also have items in the second list, numbered five lower: mode 6 sets item 1 there and mode
// 7 sets item 2.
void CheckPerspectiveModeItem(int16_t mode, bool on) {
    View().ModeMenus.Check("PerspectiveViewChange", mode, on);
    if (mode == 6 || mode == 7)
        View().ModeMenus.Check("PerspectiveViewChange2", int16_t(mode - 5), on);
}

} // namespace tessaline::view

namespace tessaline::MainWindow {

namespace {
// The view's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("ExportDataMenu(7)"),
    {1, "FullScreenMenu", -1, u"フルスクリーン表示／3Dテレビ出力(&F)...", "", 0},
    MenuRowsAfter("LockMenu"),
    {1, "separator270", -1, u"-", "", 0},
    {1, "AlignModelMenu", -1, u"壁や他の物に沿わせる(&O)", "", 0},
    {2, "AlignModelToMenu", 0, u"奥へ（Ｙ軸＋） ", "", 0},
    {2, "AlignModelToMenu", 1, u"手前へ（Ｙ軸－） ", "", 0},
    {2, "AlignModelToMenu", 2, u"右へ（Ｘ軸＋） ", "", 0},
    {2, "AlignModelToMenu", 3, u"左へ（Ｘ軸－） ", "", 0},
    {2, "AlignModelToMenu", 4, u"上へ（Ｚ軸＋）", "", 0},
    {2, "AlignModelToMenu", 5, u"下へ（Ｚ軸－）", "", 0},
    MenuRowsAfter("DispMenu"),
    {1, "AllViewBaseMenu", -1, u"全体表示(&U)", "", 0},
    {2, "AllViewMenu", 0, u"すべての図面(&A)", "", 0},
    {2, "AllViewMenu", 1, u"パース図(&P)", "", 0},
    {2, "AllViewMenu", 2, u"三面図(&T)", "", 0},
    {1, "separator42", -1, u"-", "", 0},
    {1, "BothViewChange", 1, u"拡大モード(&I)", "", 0},
    {1, "BothViewChange", 2, u"縮小モード(&O)", "", 0},
    {1, "OrthogonalViewChange", 1, u"スクロールモード(2D)(&C)", "Ctrl+F1", 0},
    {1, "OrthogonalViewChange", 2, u"カメラドラッグモード(&M)", "Ctrl+F2", 0},
    {1, "OrthogonalViewChange", 3, u"断面編集モード(範囲指定)", "", kMenuHidden},
    {1, "OrthogonalViewChange", 4, u"-", "", 0},
    {1, "SplitBaseMenu", -1, u"画面分割・切替(&D)", "", 0},
    {2, "SplitAMenu", 0, u"上面図＋パース図(&D)", "", 0},
    {2, "SplitAMenu", 1, u"四面図(&Q)", "", 0},
    {2, "SplitAMenu", 2, u"パース図のみ(&P)", "", 0},
    {2, "SplitAMenu", 3, u"上面図のみ(&T)", "", 0},
    {2, "SplitAMenu", 4, u"正面図のみ(&E)", "", 0},
    {2, "SplitAMenu", 5, u"背面図のみ(&W)", "", 0},
    {2, "SplitAMenu", 6, u"右側面図のみ(&S)", "", 0},
    {2, "SplitAMenu", 7, u"左側面図のみ(&N)", "", 0},
    {2, "SplitAMenu", 8, u"-", "", 0},
    {2, "SplitBMenu", 0, u"四面図左下に正面図を表示(&G)", "", 0},
    {2, "SplitBMenu", 1, u"四面図左下に背面図を表示(&H)", "", 0},
    {2, "SplitBMenu", 2, u"-", "", 0},
    {2, "SplitBMenu", 3, u"四面図右下に右側面図を表示(&I)", "", 0},
    {2, "SplitBMenu", 4, u"四面図右下に左側面図を表示(&J)", "", 0},
    {2, "SplitBMenu", 5, u"-", "", 0},
    {2, "SplitBMenu", 6, u"パース図をサムネイルの比率にする(&V)", "", 0},
    {1, "ResetSplitMenu", -1, u"画面分割位置を中央に戻す(&E)", "", 0},
    {1, "ResetAllMenu", -1, u"画面の状態をすべて元に戻す(&R)", "", 0},
    {1, "separator44", -1, u"-", "", 0},
    {1, "GridModeMenu", -1, u"グリッド表示(&G)", "", kMenuChecked},
    {1, "GuideGridModeMenu", -1, u"*ガイドグリッド表示(&I)", "", kMenuHidden | kMenuChecked},
    {1, "ShadingModeMenu", -1, u"シェーディング表示(&H)", "", kMenuChecked},
    {1, "OutlineModeMenu", -1, u"輪郭線強調表示(&W)", "", kMenuHidden | kMenuDisabled},
    {1, "WhiteModelModeMenu", -1, u"ホワイトモデル表示(&S)", "", kMenuHidden | kMenuDisabled},
    {1, "DispModeMenu", 5, u"断面(&T)", "", kMenuHidden | kMenuDisabled},
    MenuRowsAfter("DispModeMenu(6)"),
    {1, "sep_WallDispModeMenu", -1, u"-", "", 0},
    {1, "WallDispModeSubMenu", 0, u"すべての壁を表示(&A)", "", 0},
    {1, "WallDispModeSubMenu", 1, u"手前の壁だけ非表示(&H)", "", 0},
    {1, "WallDispModeSubMenu", 2, u"すべての壁を非表示(&I)", "", 0},
    {1, "separator441", -1, u"-", "", 0},
    {1, "PartsDispModeSelectMenu", -1, u"屋根・天井（非表示階層）の状態設定(&V)", "", 0},
    {2, "PartsDispModeSelect", 0, u"すべて表示(&A)", "", 0},
    {2, "PartsDispModeSelect", 1, u"半透明(&S)", "", 0},
    {2, "PartsDispModeSelect", 2, u"非表示(&N)", "", 0},
    {1, "PartsDispDrawType", -1, u"天井照明・天井器具の形状を表示(K)", "", kMenuChecked},
    MenuRowsAfter("ViewMenu"),
    {1, "PerspectiveViewChange", 0, u"移動モード(&W)", "Ctrl+F3", 0},
    {1, "PerspectiveViewChange", 1, u"水平移動モード(&H)", "Ctrl+F9", 0},
    {1, "PerspectiveViewChange", 2, u"垂直移動モード(&V)", "Ctrl+F4", 0},
    {1, "PerspectiveViewChange", 3, u"*注視点周りに回転", "", kMenuHidden},
    {1, "PerspectiveViewChange", 4, u"ズームモード(&Z)", "Ctrl+F5", 0},
    {1, "PerspectiveViewChange", 5, u"まわりを見るモード(&E)", "Ctrl+F6", 0},
    {1, "PerspectiveViewChange", 6, u"*画角変更", "", kMenuHidden},
    {1, "PerspectiveViewChange", 7, u"*頭の傾き", "", kMenuHidden},
    {1, "PerspectiveViewChange", 8, u"まわりから見るモード(&R)", "Ctrl+F7", 0},
    {1, "PerspectiveViewChange", 9, u"*スクロールモード（3D) (&A)", "", kMenuHidden},
    {1, "Separator52", -1, u"-", "", 0},
    {1, "PerspectiveViewChange2", 1, u"画角変更モード(&K)", "Ctrl+F8", 0},
    {1, "PerspectiveViewChange2", 2, u"*頭の傾き変更モード(&B)", "", kMenuHidden | kMenuDisabled},
    {1, "TouchDownMenu", -1, u"*着地(&L)", "", kMenuHidden | kMenuDisabled},
    {1, "FlatViewMenu", -1, u"*視線を水平に(&H)", "", kMenuHidden | kMenuDisabled},
    {1, "TopViewMenu", -1, u"*真上から見る(&O)", "", kMenuHidden | kMenuDisabled},
    {1, "Separator99_0", -1, u"-", "", 0},
    {1, "FovyMenu", -1, u"望遠／広角(&N)", "", 0},
    {2, "FovySelectMenuA", 0, u"0°（平行投影）", "", kMenuHidden | kMenuDisabled},
    {2, "FovySelectMenuA", 1, u"-", "", kMenuHidden},
    {2, "FovySelectMenu", 1, u"30°（望遠）", "", 0},
    {2, "FovySelectMenu", 2, u"40°", "", 0},
    {2, "FovySelectMenu", 3, u"50°（外観標準）", "", 0},
    {2, "FovySelectMenu", 4, u"60°", "", 0},
    {2, "FovySelectMenu", 5, u"70°", "", 0},
    {2, "FovySelectMenu", 6, u"80°（内観標準）", "", 0},
    {2, "FovySelectMenu", 7, u"90°", "", 0},
    {2, "FovySelectMenu", 8, u"100°", "", 0},
    {2, "FovySelectMenu", 9, u"110°", "", 0},
    {2, "FovySelectMenu", 10, u"120°（広角）", "", 0},
    {1, "Separator523", -1, u"-", "", 0},
    {1, "PersModeMenu", -1, u"あおり補正(&A)", "", 0},
    {1, "Separator522", -1, u"-", "", 0},
    {1, "ViewTwoPointMenu", -1, u"2点指示視点設定(&G)", "", 0},
    MenuRowsAfter("ViewEasySetMenu"),
    {1, "RegisterView", -1, u"視点登録(&M)...", "", 0},
    {1, "ViewDatabase", -1, u"視点呼び出し(&C)", "", 0},
    {2, "FixedViewMenu", 1, u"保存時の視点(&A)", "", 0},
    {2, "FixedViewMenu", 2, u"真上から(&T)", "", 0},
    {2, "FixedViewMenu", 3, u"正面から20°(&F)", "", 0},
    {2, "FixedViewMenu", 4, u"背面から20°(&B)", "", 0},
    {2, "FixedViewMenu", 5, u"左側から20°(&L)", "", 0},
    {2, "FixedViewMenu", 6, u"右側から20°(&R)", "", 0},
    {2, "FixedViewMenu", 7, u"斜め左から45°(&Q)", "", 0},
    {2, "FixedViewMenu", 8, u"斜め右から45°(&P)", "", 0},
    {2, "Separator521", -1, u"-", "", 0},
    {2, "ViewData", 1, u"視点1", "", 0},
    {2, "ViewData", 2, u"視点２", "", kMenuHidden},
    {2, "ViewData", 3, u"視点３", "", kMenuHidden},
    {2, "ViewData", 4, u"視点４", "", kMenuHidden},
    {2, "ViewData", 5, u"視点５", "", kMenuHidden},
    {2, "ViewData", 6, u"視点６", "", kMenuHidden},
    {2, "ViewData", 7, u"視点７", "", kMenuHidden},
    {2, "ViewData", 8, u"視点８", "", kMenuHidden},
    {2, "ViewData", 9, u"視点９", "", kMenuHidden},
    {2, "ViewData", 10, u"視点１０", "", kMenuHidden},
    {2, "OtherViewData", -1, u"その他...", "", 0},
    {1, "DeleteViewMenu", -1, u"視点削除(&D)...", "", 0},
    MenuRowsAfter("StopWalkThrough"),
    {1, "separator60", -1, u"-", "", 0},
    {1, "AutoPlayMenu", -1, u"自動再生(&A)...", "", 0},
    MenuRowsAfter("ExitPlay"),
    {1, "Separator64", -1, u"-", "", 0},
    {1, "LeadMenu", 0, u"軌跡作成(&L)", "", 0},
    MenuRowsAfter("LeadMenu(2)"),
    {1, "LeadMenu", 3, u"軌跡削除(&D)...", "", 0},
    MenuRowsAfter("RaytraceFileMenu"),
    {1, "sept0", -1, u"-", "", 0},
    {1, "MeasureMenu", -1, u"メジャーモード(&M)", "", 0},
};
} // namespace

// Hands over the table above, in which each MenuRowsAfter names the row that the following block
// is placed behind. The row names are the keys that InstallViewCommands binds and the mode rules
// decide on, so a rename has to be made in all of these places.
void AddViewMenuRows() { AddMenuRows(kMenuRows); }

// Connects the view's menu names with their handlers. Where a third argument is given, the item's
// state follows the recorded decisions; items without one, such as AllViewMenu, are not governed
// by the command mode here.
void InstallViewCommands() {
    // Registers the function that fills the record which the states below read.
    QW_UICTL::AddModeMenuOwner(&view::ModeMenus);
    // The view's submenus follow the command mode as their items do.
    for (const char* n : {"AlignModelMenu", "PartsDispModeSelectMenu", "FovyMenu", "ViewDatabase"})
        SetMenuState(QString::fromLatin1(n), view::ModeState(QString::fromLatin1(n)));
    // The handler receives the item's index. Rows that stand alone carry -1 in the table, and
    // their handlers ignore the argument.
    SetMenuHandler(QStringLiteral("SplitAMenu"), [](int16_t i) { SplitAMenu_Click(i); });
    SetMenuHandler(QStringLiteral("SplitBMenu"), [](int16_t i) { SplitBMenu_Click(i); });
    SetMenuHandler(QStringLiteral("ResetSplitMenu"), [](int16_t) { ResetSplitMenu_Click(); });
    SetMenuHandler(QStringLiteral("ResetAllMenu"), [](int16_t) { ResetAllMenu_Click(); });
    SetMenuHandler(QStringLiteral("GridModeMenu"), [](int16_t) { GridModeMenu_Click(); });
    SetMenuHandler(QStringLiteral("ShadingModeMenu"), [](int16_t) { ShadingModeMenu_Click(); });

    SetMenuHandler(QStringLiteral("PerspectiveViewChange"),
                   [](int16_t i) { PerspectiveViewChange_Click(i); },
                   view::ModeState(QStringLiteral("PerspectiveViewChange")));
    SetMenuHandler(QStringLiteral("PerspectiveViewChange2"),
                   [](int16_t i) { PerspectiveViewChange2_Click(i); },
                   view::ModeState(QStringLiteral("PerspectiveViewChange2")));
    // The row index is the stored number of the mode, so it is turned into the enumerator before
    // the call. Rows 1 and 2 of BothViewChange therefore have to keep their numbers.
    SetMenuHandler(
        QStringLiteral("BothViewChange"),
        [](int16_t i) { BothViewChange_Click(ZoomCameraModeOfNumber(i)); },
        view::ModeState(QStringLiteral("BothViewChange")));
    SetMenuHandler(
        QStringLiteral("OrthogonalViewChange"),
        [](int16_t i) { OrthogonalViewChange_Click(OrthogonalCameraModeOfNumber(i)); },
        view::ModeState(QStringLiteral("OrthogonalViewChange")));
    SetMenuHandler(QStringLiteral("AllViewMenu"), [](int16_t i) { AllViewMenu_Click(i); });
    SetMenuHandler(QStringLiteral("RegisterView"), [](int16_t) { RegisterView_Click(); },
                   view::ModeState(QStringLiteral("RegisterView")));
    SetMenuHandler(QStringLiteral("MeasureMenu"), [](int16_t) { MeasureMenu_Click(); },
                   view::ModeState(QStringLiteral("MeasureMenu")));
    SetMenuHandler(QStringLiteral("PersModeMenu"), [](int16_t) { PersModeMenu_Click(); },
                   view::ModeState(QStringLiteral("PersModeMenu")));

    // The angle rows have no state of their own: their parent FovyMenu got one above.
    // FovySelectMenuA needs its own because some modes turn off its item 0 while the rest of the
    // submenu stays usable.
    SetMenuHandler(QStringLiteral("FovySelectMenu"), [](int16_t i) { FovySelectMenu_Click(i); });
    SetMenuHandler(QStringLiteral("FovySelectMenuA"), [](int16_t i) { FovySelectMenuA_Click(i); },
                   view::ModeState(QStringLiteral("FovySelectMenuA")));

    SetMenuHandler(QStringLiteral("WallDispModeSubMenu"),
                   [](int16_t i) { WallDispModeSubMenu_Click(i); },
                   view::ModeState(QStringLiteral("WallDispModeSubMenu")));
    // Needs no state, since the parent PartsDispModeSelectMenu is enabled or disabled as a whole.
    SetMenuHandler(QStringLiteral("PartsDispModeSelect"),
                   [](int16_t i) { PartsDispModeSelect_Click(i); });
    // The parts offer the ceiling fixtures' drawing again as the navigation changes.
    SetMenuHandler(QStringLiteral("PartsDispDrawType"), [](int16_t) { PartsDispDrawType_Click(); },
                   DecidedMenuState(QStringLiteral("PartsDispDrawType"), {&parts::PartsMenuDecisions}));
    SetMenuHandler(QStringLiteral("WhiteModelModeMenu"),
                   [](int16_t) { WhiteModelModeMenu_Click(); });
    SetMenuHandler(QStringLiteral("OutlineModeMenu"), [](int16_t) { OutlineModeMenu_Click(); });
    SetMenuHandler(QStringLiteral("GuideGridModeMenu"), [](int16_t) { GuideGridModeMenu_Click(); });
    ConnectViewBarEvents();

    ConnectCaptionImages();
    // Governed through the parent AlignModelMenu, which is enabled only while there is something
    // to align.
    SetMenuHandler(QStringLiteral("AlignModelToMenu"), [](int16_t i) { AlignModelToMenu_Click(i); });
    SetMenuHandler(QStringLiteral("FixedViewMenu"), [](int16_t i) { FixedViewMenu_Click(i); });

    // These rows sit under ViewDatabase, whose state also covers them, for example while
    // measuring.
    SetMenuHandler(QStringLiteral("ViewData"), [](int16_t i) { ViewData_Click(i); });
    SetMenuHandler(QStringLiteral("OtherViewData"), [](int16_t) { OtherViewData_Click(); });
    SetMenuHandler(QStringLiteral("DeleteViewMenu"), [](int16_t) { DeleteViewMenu_Click(); },
                   view::ModeState(QStringLiteral("DeleteViewMenu")));
    // Off while the output-range editor runs: the command mode decides.
    SetMenuHandler(QStringLiteral("ViewTwoPointMenu"), [](int16_t) { ViewTwoPointMenu_Click(); },
                   view::ModeState(QStringLiteral("ViewTwoPointMenu")));
    // Binds a single item by its full name, while the state is asked for under the name shared by
    // the whole DispModeMenu group.
    SetMenuHandler(QStringLiteral("DispModeMenu(5)"), [](int16_t) { ToggleSectionView(); },
                   view::AsModeAndViewDecide(QStringLiteral("DispModeMenu")));
    SetMenuHandler(QStringLiteral("FullScreenMenu"), [](int16_t) { FullScreenMenu_Click(); });
    SetMenuHandler(QStringLiteral("AutoPlayMenu"), [](int16_t) { AutoPlayMenu_Click(); },
                   view::ModeState(QStringLiteral("AutoPlayMenu")));
    // The timeline's own commands bind "LeadMenu(1)" and "LeadMenu(2)".
    SetMenuHandler(QStringLiteral("LeadMenu(0)"), [](int16_t) { LeadMenu_Click(0); },
                   view::AsModeAndViewDecide(QStringLiteral("LeadMenu")));
    // Bound one by one, because a handler for the plain name would also claim the two items that
    // belong to the timeline.
    SetMenuHandler(QStringLiteral("LeadMenu(3)"), [](int16_t) { LeadMenu_Click(3); },
                   view::AsModeAndViewDecide(QStringLiteral("LeadMenu")));
}

} // namespace tessaline::MainWindow
