// The main window's steps of the interior-style diagnosis and its family profiles object.
#include "app/Diag_IC.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_nwid.h"
#include "materials/MainWindow_navi.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/PreferenceDB.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/units.h"

#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kPerspectivePane = 3;
} // namespace

// The meaning of a and b depends on the step: in step 0 a value other than 0 holds back a view
// change, while in step 1 they are the picked point. Step -1 goes back to selecting, and other
// numbers do nothing.
void InteriorCheckStep(int32_t step, int32_t a, int32_t b) {
    switch (step) {
    case 0: {
        PRT_ALOC::ClearSelection();
        // The rooms are picked from above with their walls: roofs and ceilings hidden.
        QW_UICTL::MarkFloorTabs(QStringLiteral("*階　"), true);
        PartsDispModeSelect_CB(RoofDisplay::Hidden, 0);
        WallDispModeSelect_CB(0, -1);
        // The split is left alone when b is not 0 or when the perspective layout is already in
        // use.
        if (NaviInfo().CheckIfViewChange(0) && b == 0 &&
            Shell().SplitMode != SplitLayout::Perspective)
            SplitAMenu_CB(2, 0);
        if (NaviInfo().CheckIfViewChange(1) && a == 0) {
            Mai_FixedViewChange(2); // from straight above
            // The whole model in the perspective pane, inside the step that entered the mode.
            AllViewMenu_CB(1, false, false);
            if (GetSectionViewMode())
                SectionModeMenu_ClickIF();
        }
        CancelPickModes();
        QW_UICTL::SetToolbarSyncEnabled(true);
        QW_UICTL::SetCommandMode(CommandMode::InteriorCheck);
        QW_MAIN::MarkCursorStale();
        auto* guide = new Diag_ICGuide;
        guide->Initialize();
        guide->Execute(&form(), false); // the mode stays on whatever the answer
        ReleaseDiagForm(guide);
        return;
    }
    case 1: {
        // Both start at -1, so a click beside the model and a part without an id end in the same
        // message. The mode isn't changed, and the next click can try again.
        int32_t part = -1, nwid = -1;
        QW_MAIN::PickWorkPartAt(kPerspectivePane, static_cast<float>(a), static_cast<float>(b), part);
        if (part >= 0 && !CommandForm::GetNWizID(part, nwid))
            nwid = -1;
        if (nwid == -1) {
            rt::MsgBox(QStringLiteral("部屋を選択してください"), platform::MB_ICONINFORMATION,
                       QStringLiteral("確認"));
            return;
        }
        PreferenceDB& db = Preferences();
        // Brought up to date before the chooser opens; the index it returns is looked up in this
        // same object, so the two must not get out of step.
        db.Update();
        auto* chooser = new Diag_ICProfileSelect;
        chooser->Initialize();
        chooser->SetPreferences(&db);
        const int32_t chosen = chooser->Execute(&form());
        // Read before the release, which may end the form's life.
        const int32_t index = chooser->ProfileIndex();
        ReleaseDiagForm(chooser);
        if (chosen == 0)
            return;
        // Going on without a selected row gives index -1 and so an empty name, and the diagnosis
        // still runs.
        const QString person = index > -1 ? db.PersonName(index) : QString();
        auto* result = new Diag_ICResult;
        result->Initialize();
        // The return value isn't needed: whatever the outcome, the command mode stays on and
        // another room can be clicked.
        result->Execute(part, nwid, person, &form(), &CommandForm::Object());
        ReleaseDiagForm(result);
        return;
    }
    case -1:
        QW_UICTL::SetCommandMode(CommandMode::Select);
        return;
    default:
        return;
    }
}

// Passes the step and point on unchanged.
void DiagInteriorStep(int32_t step, int32_t x, int32_t y) {
    InteriorCheckStep(step, x, y);
}

} // namespace tessaline::MainWindow
