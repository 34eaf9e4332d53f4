/*
 * Switches the main window between its palettes and cancels whatever edit is under way.
 * SelectPaletteMode is the central route: it starts or ends the walk-through around the palette
 * change, then autosaves, reselects the tab and lays out the navigation buttons. Steps owned by
 * other folders are reached through tables of function pointers, which may be null.
 */
#include "ui/MainWindow_palette_mode.h"

#include "materials/MainWindow_navi.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FeatureSteps.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <controls/ImageControl.h>

namespace tessaline::MainWindow {

namespace {
// The walk-through, the autosave and the special palettes belong to folders above this one:
// each step is theirs to fill, skipped where they have not.
void Up(void (*step)()) {
    if (step)
        step();
}
} // namespace

void SelectPaletteMode(PaletteRequest mode) {
    // While a recording runs, palette requests are dropped, including those made by
    // Mai_ForceEditCancel.
    if (Ui().WalkRecording != 0)
        return;
    Ui().RequestedPaletteMode = mode;
    if (mode == PaletteRequest::Walk) {
        if (!Menu(QStringLiteral("WalkThroughMenu")).Enabled())
            return;
        // Asking for the walk palette when it is already shown stops a running playback instead of
        // beginning a new walk-through.
        if (Shell().PaletteType != PaletteKind::Walk)
            Up(PaletteModeStepsTable().BeginWalkThrough);
        else if (Shell().WalkPlaybackActive != 0)
            Up(PaletteModeStepsTable().StopCmd_Click);
        if (PaletteModeStepsTable().SwitchActionView)
            PaletteModeStepsTable().SwitchActionView(0, 0, true);
        Pal_ChangePalette(PaletteRequest::Walk);
        Up(PaletteModeStepsTable().Pal_ResizeWalkPalette);
        ImageControl* slider = Controls().WalkPlaySlider;
        if (slider)
            slider->move(Ui().WalkPlaySliderStart, slider->y());
        Ui().WalkJoyState = -1;
        SetWalkPlaybackActive(false);
        return;
    }
    // Current keeps the palette and does just the steps below. For a real change the walk-through
    // is ended first, while PaletteType still says Walk.
    if (mode != PaletteRequest::Current) {
        if (Shell().PaletteType == PaletteKind::Walk)
            Up(PaletteModeStepsTable().EndWalkThrough);
        Pal_ChangePalette(mode);
    }
    Up(ModeChangeStepsTable().Kxb_AutoSave);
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
    Up(PaletteModeStepsTable().ExitPlay_Click);
    // Leaving the walk palette goes through SelectPaletteMode so that EndWalkThrough runs. The
    // tests below read PaletteType afresh, after that switch.
    if (Shell().PaletteType == PaletteKind::Walk)
        SelectPaletteMode(PaletteRequest::Parts);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == PaletteKind::Arrangement && c.ArrangePalette)
        Up(PaletteModeStepsTable().DeactiveArrangePalette);
    else if (Shell().PaletteType == PaletteKind::Daylight && c.SunnyPalette &&
             PaletteModeStepsTable().DeactiveSunnyPalette)
        PaletteModeStepsTable().DeactiveSunnyPalette(-1);
    else if (Shell().PaletteType == PaletteKind::Lights && c.LightPalette &&
             PaletteModeStepsTable().DeactiveLightPalette)
        PaletteModeStepsTable().DeactiveLightPalette(-1);
    SwitchShasenCheck(-1);
    Up(PaletteModeStepsTable().ResetOrthoPrintSettings);
    OutputRange_Reset();
    // A special palette is hidden and the type set to None, so a later ShowPaletteKind for the
    // same kind is not skipped as already shown.
    if (IsSpecialPalette(Shell().PaletteType)) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
        SetPaletteType(PaletteKind::None);
    }
}

} // namespace tessaline::MainWindow
