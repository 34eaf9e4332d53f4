#include "ui/MainWindow_palette_mode.h"

#include "materials/MainWindow_navi.h"
#include "materials/qw_main/navi.h"
#include "ui/CurrentSelection.h"
#include "shell/AppHooks.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <controls/ImageControl.h>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kWalkPalette = 4;

// The walk-through, the autosave and the special palettes belong to folders above this one:
// their steps are reached through the start-up's table, skipped where it is not filled.
void Up(void (*step)()) {
    if (step)
        step();
}

void BeginWalkThrough() {
    // The fixed-viewpoint list goes back to its first entry without applying it.
    SetComboEventsAllowed(false);
    Controls().MainToolBar->SetComboListIndex(kViewComboItem, 0);
    SetComboEventsAllowed(true);
    OrthogonalViewChange_Click(2);
    Ui().WalkStartLayer = CurrentSelection().LayerPart;
    if (Kxi_GetWizardPartsNumEx(2) > 0 && View().PartsLayerMode != 0) {
        QW_UICTL::EnableFloorTabs(true);
        QW_UICTL::MarkAllFloorTabs();
    } else {
        QW_UICTL::EnableFloorTabs(false);
    }
    QW_UICTL::SelectFloorTab(0);
    PartsDispModeSelect_CB(0, -1);
    PersModeSelect_CB(0, -1);
    Up(Hooks().SyncWalkPaletteMethod);
    Up(Hooks().BuildWalkFloorTable);
    bool enter = true;
    if (Hooks().WalkThrough_Click)
        Hooks().WalkThrough_Click(enter);
}

void EndWalkThrough() {
    if (Shell().WalkPlaybackActive != 0)
        Up(Hooks().StopCmd_Click);
    Up(Hooks().ExitWalkThrough_Click);
    Up(Hooks().Pal_ResizeWalkPalette);
    QW_MAIN::RedrawViewsByKind(5);
}
} // namespace

void SelectPaletteMode(int16_t mode) {
    if (Ui().WalkRecording != 0)
        return;
    Ui().RequestedPaletteMode = mode;
    if (mode == kWalkPalette) {
        if (!Menu(QStringLiteral("WalkThroughMenu")).Enabled())
            return;
        if (Shell().PaletteType != kWalkPalette)
            BeginWalkThrough();
        else if (Shell().WalkPlaybackActive != 0)
            Up(Hooks().StopCmd_Click);
        if (Hooks().SwitchActionView)
            Hooks().SwitchActionView(0, 0, true);
        int16_t walk = kWalkPalette;
        Pal_ChangePalette(walk);
        Up(Hooks().Pal_ResizeWalkPalette);
        ImageControl* slider = Controls().WalkPlaySlider;
        if (slider)
            slider->move(Ui().WalkPlaySliderStart, slider->y());
        Ui().WalkJoyState = -1;
        SetWalkPlaybackActive(false);
        return;
    }
    if (mode != 0) {
        if (Shell().PaletteType == kWalkPalette)
            EndWalkThrough();
        int16_t kind = mode;
        Pal_ChangePalette(kind);
    }
    Up(Hooks().Kxb_AutoSave);
    PaletteClass& palette = PaletteModel();
    if (palette.TabNum() > 0)
        SelectPaletteTab(palette.TabPos());
    QW_MAIN::LayoutNaviButtons();
}

void Mai_ForceEditCancel() {
    CancelPickModes();
    ResetColorVisionSimulation(false);
    NaviInfo().SetNaviViewChanged(false);
    Up(Hooks().ExitPlay_Click);
    if (Shell().PaletteType == kWalkPalette)
        SelectPaletteMode(1);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == 14 && c.ArrangePalette)
        Up(Hooks().DeactiveArrangePalette);
    else if (Shell().PaletteType == 11 && c.SunnyPalette && Hooks().DeactiveSunnyPalette)
        Hooks().DeactiveSunnyPalette(-1);
    else if (Shell().PaletteType == 9 && c.LightPalette && Hooks().DeactiveLightPalette)
        Hooks().DeactiveLightPalette(-1);
    SwitchShasenCheck(-1);
    Up(Hooks().ResetOrthoPrintSettings);
    OutputRange_Reset();
    if (Shell().PaletteType >= kWalkPalette) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
        SetPaletteType(0);
    }
}

void RedrawTimer_Timer() {
    MainWindowForm& w = form();
    if (w.RedrawTimer)
        w.RedrawTimer->SetInterval(0);
    if (View().ActivePaneRedrawPending != 1)
        return;
    View().ActivePaneRedrawPending = 2;
    VIW_MAIN::RefreshViewpointDialog();
    QW_MAIN::RedrawViewsByKind(View().ActivePane);
}

} // namespace tessaline::MainWindow
