/*
 * Changes the camera modes of the view panes: one for the perspective pane, one for the
 * orthographic panes, and a zoom mode that both kinds share. View bar buttons come in through
 * ViewBar_ButtonPressed, which passes most of them to the click handlers here. The modes are kept
 * in Shell(), and the menu ticks are cleared by the number stored there, so a handler unticks the
 * old item before it stores the new mode. The command mode is set last, once the camera mode is in
 * place.
 */
#include "view/MainWindow_cameramodes.h"

#include "view/ViewCommands.h"

#include "parts/MainWindow_editcmds.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewbars.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

namespace tessaline::MainWindow {

namespace {
// An item the menu does not have is skipped, so callers may pass a stored mode number without
// testing it first.
void Uncheck(const char* name, int16_t index) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetChecked(false);
}
// Off is stored even when no zoom was running; only the untick depends on one, because its index
// comes from the mode being ended.
void EndZoom() {
    if (IsZooming(Shell().BothViewMode))
        Uncheck("BothViewChange", StoredNumber(Shell().BothViewMode));
    SetBothViewMode(ZoomCameraMode::Off);
}
} // namespace

void PerspectiveViewChange_Click(int16_t Index) {
    // Index 9 only shows a message and returns before anything changes, so the current mode, its
    // tick and any light editing stay as they are.
    if (Index == 9) {
        rt::MsgBox(QStringLiteral("この機能はまだ実装されていません"), 0, QStringLiteral("確認"));
        return;
    }
    if (view::LightRequestsTable().SetLightEditMode)
        view::LightRequestsTable().SetLightEditMode(false);
    if (view::LightRequestsTable().AbortSunnyPalette)
        view::LightRequestsTable().AbortSunnyPalette();
    static const char* const keys[] = {"HorzVertViewChange", "HorzViewChange", "VertViewChange",
                                       "Rotate", "Move", "Look", "Zoom", "Bank", "ViewRotate"};
    // The test keeps the lookup inside the nine keys; index 5, for example, shows the guidance for
    // "Look".
    if (Index >= 0 && Index <= 8)
        QW_MAIN::ShowGuidance(QString::fromLatin1(keys[Index]));
    view::CheckPerspectiveModeItem(Shell().PerspectiveViewMode, false);
    MarkModified();
    SetPerspectiveViewMode(Index);
    EndZoom();
    // Idle is set without exception here, so a numeric viewpoint or walk-through command ends,
    // while the zoom and orthographic handlers keep those two.
    QW_UICTL::SetCommandMode(CommandMode::Idle);
}

void PerspectiveViewChange2_Click(int16_t Index) {
    // The second item group starts at mode 5: its index 0 gives 5 (Look), 3 gives 8 (ViewRotate),
    // and 4 gives 9, which only shows the message.
    PerspectiveViewChange_Click(static_cast<int16_t>(Index + 5));
}

void BothViewChange_Click(ZoomCameraMode mode) {
    CancelPickModes();
    QW_MAIN::ShowGuidance(mode == ZoomCameraMode::In ? QStringLiteral("ZoomIn")
                                                     : QStringLiteral("ZoomOut"));
    // Going from zoom in straight to zoom out passes here with In still stored, so its tick is
    // removed before Out replaces it.
    if (IsZooming(Shell().BothViewMode))
        Uncheck("BothViewChange", StoredNumber(Shell().BothViewMode));
    SetBothViewMode(mode);
    const CommandMode m = Shell().CommandMode;
    QW_UICTL::SetCommandMode(m == CommandMode::NumericViewpoint || m == CommandMode::WalkThrough
                                 ? m
                                 : CommandMode::Idle);
}

// Makes the mode change alone; OrthogonalViewChange_Click first ends the pick modes, light editing
// and the palette.
void Mai_OrthogonalViewChange(OrthogonalCameraMode mode) {
    switch (mode) {
    case OrthogonalCameraMode::Scroll:
        QW_MAIN::ShowGuidance(QStringLiteral("Scroll"));
        break;
    case OrthogonalCameraMode::CameraDrag:
        QW_MAIN::ShowGuidance(QStringLiteral("CameraDrag"));
        break;
    case OrthogonalCameraMode::SectionRange:
        break; // the section range has no guidance of its own
    }
    EndZoom();
    Uncheck("OrthogonalViewChange", StoredNumber(Shell().OrthogonalViewMode));
    SetOrthogonalViewMode(mode);
    const CommandMode m = Shell().CommandMode;
    QW_UICTL::SetCommandMode(m == CommandMode::NumericViewpoint || m == CommandMode::WalkThrough
                                 ? m
                                 : CommandMode::Idle);
}

void OrthogonalViewChange_Click(OrthogonalCameraMode mode) {
    CancelPickModes();
    if (view::LightRequestsTable().SetLightEditMode)
        view::LightRequestsTable().SetLightEditMode(false);
    if (view::LightRequestsTable().AbortSunnyPalette)
        view::LightRequestsTable().AbortSunnyPalette();
    Mai_OrthogonalViewChange(mode);
}

void ViewBar_ButtonPressed(int16_t bar, int16_t button) {
    // A palette drag still pending is ended, and the parts it placed are removed, before any
    // button acts.
    QW_MAIN::ResetDragState(true);
    auto modeOrSelect = [](OrthogonalCameraMode ortho) {
        // Pressing the button of the mode already in force goes back to edit mode. That needs the
        // idle command and no zoom; during a zoom the same press selects the mode again, which
        // ends the zoom.
        if (Shell().CommandMode == CommandMode::Idle && Shell().OrthogonalViewMode == ortho &&
            Shell().BothViewMode == ZoomCameraMode::Off)
            EditModeMenu_Click();
        else
            OrthogonalViewChange_Click(ortho);
    };
    if (bar >= 0 && bar <= 2) {
        if (button == 0)
            modeOrSelect(OrthogonalCameraMode::Scroll);
        else if (button == 1)
            modeOrSelect(OrthogonalCameraMode::CameraDrag);
        else if (button == 2)
            RunMenuCommand(QStringLiteral("ViewTwoPointMenu"));
    } else if (bar == 3 || bar == 8) {
        // Maps buttons 0 to 3 to perspective modes: button 1, for example, gives mode 8
        // (ViewRotate). Button 4 has no action.
        static const int16_t modes[] = {0, 8, 4, 5};
        if (button >= 0 && button <= 3)
            PerspectiveViewChange_Click(modes[button]);
        else if (button == 5)
            RunMenuCommand(QStringLiteral("AllViewMenu"), 0);
        else if (button == 6) {
            if (IsPlainSelection(Shell().CommandMode))
                DeselectMenu_Click();
            else
                EditModeMenu_Click();
        } else if (button == 7 && bar == 8) {
            auto& c = Controls();
            // State 0 of button 7 turns light editing on and another state turns it off. Exists is
            // tested first, so the bar is only read when it is there.
            if (view::LightRequestsTable().SetLightEditMode)
                view::LightRequestsTable().SetLightEditMode(c.ViewBar.Exists(8) &&
                                                            c.ViewBar(8).ButtonState(7) == 0);
        }
    } else {
        OtherViewBarPressed(bar, button);
    }
}

void ConnectViewBarEvents() {
    auto& c = Controls();
    // Each handler copies its bar number, because the event delivers only the button and the loop
    // variable is gone by the time of a click.
    for (int16_t bar : c.ViewBar.Indexes())
        rt::Connect(&c.ViewBar(bar), &controls::Bar3DCR3::ButtonClick, &form(),
                    QStringLiteral("MainWindow.ViewBar_ButtonPressed"),
                    [bar](int16_t b) { ViewBar_ButtonPressed(bar, b); });
    for (int16_t bar : c.ViewBar.Indexes())
        rt::Connect(&c.ViewBar(bar), &controls::Bar3DCR3::MouseMove, &form(),
                    QStringLiteral("MainWindow.ViewBar_PointerOver"),
                    [](int16_t) { ViewBar_PointerOver(); });
}

} // namespace tessaline::MainWindow
