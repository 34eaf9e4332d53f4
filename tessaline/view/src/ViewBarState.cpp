/*
 * Keeps the two-button elevation bars 5 and 6 in step with the view's side flags and turns presses
 * on bars 5 to 7 into view changes. A press on bar 5 or 6 first sets the buttons, then the side
 * flag, then the menu tick, and redraws the pane last. Bar 7 leads to the camera modes and the two
 * viewpoint tools.
 */
#include "view/MainWindow_viewbars.h"

#include "view/MainWindow_view.h"

#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_TwoPnt.h"

#include "parts/MainWindow_editcmds.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewbars.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>
#include <shell/MainWindow_controls.h>

namespace tessaline::MainWindow {

void SetViewChangeToolbarStateByIndex(int16_t toolbar, int16_t button) {
    // The side flags change without a window too (a layout set up before it is shown).
    if (!MainWindowForm::IsLoaded())
        return;
    auto& bars = Controls().ViewBar;
    if (!bars.Exists(toolbar))
        return;
    // The other button is 1 for button 0 and 0 for any other; a button the bar lacks is left.
    controls::Bar3DCR3& bar = bars(toolbar);
    bar.SetButtonState(button == 0 ? 1 : 0, 0);
    bar.SetButtonState(button, 1);
}

void SetViewChangeToolbarState() {
    if (View().DirectionMode == PaneNaming::TopAndFront) {
        // The two flags map the opposite way round: a nonzero FrontOrBack presses button 1 of bar
        // 5, while a nonzero RightOrLeft presses button 0 of bar 6.
        SetViewChangeToolbarStateByIndex(5, View().FrontOrBack != 0 ? 1 : 0);
        // ViewBar(6) holds left at 0 and right at 1.
        SetViewChangeToolbarStateByIndex(6, View().RightOrLeft != 0 ? 0 : 1);
        return;
    }
    if (View().DirectionMode != PaneNaming::Compass)
        return;
    // Compass naming: button 0 carries West or South, button 1 East or North.
    for (int16_t pane = 0; pane <= 1; ++pane) {
        // Starting from -1 lets the range test below skip the bar if no direction was delivered. A
        // type of 2 for pane 1, for example, presses button 1 of bar 6.
        int16_t type = -1;
        GetDirectionTypeFromDispView(
            pane, (pane == 0 ? View().FrontOrBack : View().RightOrLeft) != 0, type);
        if (type >= 0 && type <= 3)
            SetViewChangeToolbarStateByIndex(int16_t(5 + pane), type == 1 || type == 3 ? 0 : 1);
    }
}

namespace {
// Bar 5 turns pane 0, bar 6 pane 1; a button already down changes nothing but the states.
void ElevationBarPressed(int16_t bar, int16_t button) {
    auto& bars = Controls().ViewBar;
    if (!bars.Exists(bar))
        return;
    const int16_t pane = bar == 5 ? 0 : 1;
    // Must be read before the states are set, since afterwards the pressed button would be down in
    // either case.
    if (bars(bar).ButtonState(button) == 1) {
        SetViewChangeToolbarStateByIndex(bar, button);
        return;
    }
    SetViewChangeToolbarStateByIndex(bar, button);
    int16_t side = 0;
    if (View().DirectionMode == PaneNaming::TopAndFront) {
        // Bar 5: 0 front, 1 back. Bar 6: 1 right, 0 left.
        if (bar == 5) {
            side = button == 0 ? 0 : -1;
        } else if (button == 0 || button == 1) {
            side = button == 1 ? 0 : -1;
        } else {
            QW_MAIN::RedrawView(pane, false);
            return;
        }
    } else if (View().DirectionMode == PaneNaming::Compass) {
        // Here the side is flipped rather than taken from the button. That is enough because a
        // button already down has returned above, so the press asks for the other side.
        int16_t current = 0;
        GetViewModeflg(pane, current);
        side = current == 0 ? -1 : 0;
    }
    if (View().DirectionMode == PaneNaming::TopAndFront ||
        View().DirectionMode == PaneNaming::Compass)
        ChangeViewModeFlg(pane, side);
    SyncSplitAMenuCheck(View().DirectionMode, pane, side);
    QW_MAIN::RedrawView(pane, false);
}
} // namespace

void OtherViewBarPressed(int16_t bar, int16_t button) {
    if (bar == 5 || bar == 6) {
        ElevationBarPressed(bar, button);
        return;
    }
    if (bar != 7)
        return;
    // Pressing the button of the mode already in force while idle goes back to editing; otherwise
    // the mode is selected.
    auto modeOrSelect = [](OrthogonalCameraMode ortho) {
        if (Shell().CommandMode == CommandMode::Idle && Shell().OrthogonalViewMode == ortho)
            EditModeMenu_Click();
        else
            OrthogonalViewChange_Click(ortho);
    };
    switch (button) {
    case 0: ToggleLinePathMode(); break;
    case 1:
        modeOrSelect(OrthogonalCameraMode::Scroll);
        break;
    case 2:
        modeOrSelect(OrthogonalCameraMode::CameraDrag);
        break;
    case 3: ViewTwoPointMenu_Click(); break;
    default: break;
    }
}

void ViewBar_PointerOver() {
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return;
    // Looks for a pane among 0 to 3 with a cursor of its own; without one there is nothing to
    // reset.
    bool custom = false;
    for (int16_t i = 0; i <= 3; ++i)
        custom = custom || (w->DrawAreaPicture.Exists(i) &&
                            w->DrawAreaPicture(i).testAttribute(Qt::WA_SetCursor));
    if (!custom)
        return;
    // The tools' cursor caches are dropped together with the cursor, as they would otherwise still
    // describe the one just removed.
    view::Tools().SetPaneCursor(QString());
    Viw_TwoPnt::ResetCursorCache();
    Viw_LinePath::ResetCursorCache();
    QW_MAIN::MarkCursorStale();
}

} // namespace tessaline::MainWindow
