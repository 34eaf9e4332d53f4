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
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <controls/ImageControl.h>

namespace tessaline::MainWindow {

namespace {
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
    if (Kxi_GetWizardPartsNumEx(2) > 0 && Ui().PartsLayerMode != 0) {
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

void SelectPaletteMode(PaletteRequest mode) {
    if (Ui().WalkRecording != 0)
        return;
    Ui().RequestedPaletteMode = mode;
    if (mode == PaletteRequest::Walk) {
        if (!Menu(QStringLiteral("WalkThroughMenu")).Enabled())
            return;
        if (Shell().PaletteType != PaletteKind::Walk)
            BeginWalkThrough();
        else if (Shell().WalkPlaybackActive != 0)
            Up(Hooks().StopCmd_Click);
        if (Hooks().SwitchActionView)
            Hooks().SwitchActionView(0, 0, true);
        Pal_ChangePalette(PaletteRequest::Walk);
        Up(Hooks().Pal_ResizeWalkPalette);
        ImageControl* slider = Controls().WalkPlaySlider;
        if (slider)
            slider->move(Ui().WalkPlaySliderStart, slider->y());
        Ui().WalkJoyState = -1;
        SetWalkPlaybackActive(false);
        return;
    }
    if (mode != PaletteRequest::Current) {
        if (Shell().PaletteType == PaletteKind::Walk)
            EndWalkThrough();
        Pal_ChangePalette(mode);
    }
    Up(Hooks().Kxb_AutoSave);
    PaletteClass& palette = PaletteModel();
    if (palette.TabNum() > 0)
        SelectPaletteTab(palette.TabPos());
    QW_MAIN::LayoutNaviButtons();
}

void ShowPaletteKind(PaletteKind kind) {
    if (Shell().PaletteType != kind)
        SelectPaletteMode(RequestOfKind(kind));
}

void SetWalkRecording(int16_t recording) {
    Ui().WalkRecording = recording;
}

void Mai_ForceEditCancel() {
    CancelPickModes();
    ResetColorVisionSimulation(false);
    NaviInfo().SetNaviViewChanged(false);
    Up(Hooks().ExitPlay_Click);
    if (Shell().PaletteType == PaletteKind::Walk)
        SelectPaletteMode(PaletteRequest::Parts);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == PaletteKind::Arrangement && c.ArrangePalette)
        Up(Hooks().DeactiveArrangePalette);
    else if (Shell().PaletteType == PaletteKind::Daylight && c.SunnyPalette &&
             Hooks().DeactiveSunnyPalette)
        Hooks().DeactiveSunnyPalette(-1);
    else if (Shell().PaletteType == PaletteKind::Lights && c.LightPalette &&
             Hooks().DeactiveLightPalette)
        Hooks().DeactiveLightPalette(-1);
    SwitchShasenCheck(-1);
    Up(Hooks().ResetOrthoPrintSettings);
    OutputRange_Reset();
    if (IsSpecialPalette(Shell().PaletteType)) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
        SetPaletteType(PaletteKind::None);
    }
}

} // namespace tessaline::MainWindow
