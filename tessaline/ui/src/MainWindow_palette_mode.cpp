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
constexpr int16_t kWalkPalette = 4;

// The walk-through, the autosave and the special palettes belong to folders above this one:
// each step is theirs to fill, skipped where they have not.
void Up(void (*step)()) {
    if (step)
        step();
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
            Up(MainWindow::PaletteModeStepsTable().BeginWalkThrough);
        else if (Shell().WalkPlaybackActive != 0)
            Up(MainWindow::PaletteModeStepsTable().StopCmd_Click);
        if (MainWindow::PaletteModeStepsTable().SwitchActionView)
            MainWindow::PaletteModeStepsTable().SwitchActionView(0, 0, true);
        int16_t walk = kWalkPalette;
        Pal_ChangePalette(walk);
        Up(MainWindow::PaletteModeStepsTable().Pal_ResizeWalkPalette);
        ImageControl* slider = Controls().WalkPlaySlider;
        if (slider)
            slider->move(Ui().WalkPlaySliderStart, slider->y());
        Ui().WalkJoyState = -1;
        SetWalkPlaybackActive(false);
        return;
    }
    if (mode != 0) {
        if (Shell().PaletteType == kWalkPalette)
            Up(MainWindow::PaletteModeStepsTable().EndWalkThrough);
        int16_t kind = mode;
        Pal_ChangePalette(kind);
    }
    Up(MainWindow::ModeChangeStepsTable().Kxb_AutoSave);
    PaletteClass& palette = PaletteModel();
    if (palette.TabNum() > 0)
        SelectPaletteTab(palette.TabPos());
    QW_MAIN::LayoutNaviButtons();
}

void SetWalkRecording(int16_t recording) {
    Ui().WalkRecording = recording;
}

void Mai_ForceEditCancel() {
    CancelPickModes();
    ResetColorVisionSimulation(false);
    NaviInfo().SetNaviViewChanged(false);
    Up(MainWindow::PaletteModeStepsTable().ExitPlay_Click);
    if (Shell().PaletteType == kWalkPalette)
        SelectPaletteMode(1);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == 14 && c.ArrangePalette)
        Up(MainWindow::PaletteModeStepsTable().DeactiveArrangePalette);
    else if (Shell().PaletteType == 11 && c.SunnyPalette &&
             MainWindow::PaletteModeStepsTable().DeactiveSunnyPalette)
        MainWindow::PaletteModeStepsTable().DeactiveSunnyPalette(-1);
    else if (Shell().PaletteType == 9 && c.LightPalette &&
             MainWindow::PaletteModeStepsTable().DeactiveLightPalette)
        MainWindow::PaletteModeStepsTable().DeactiveLightPalette(-1);
    SwitchShasenCheck(-1);
    Up(MainWindow::PaletteModeStepsTable().ResetOrthoPrintSettings);
    OutputRange_Reset();
    if (Shell().PaletteType >= kWalkPalette) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
        SetPaletteType(0);
    }
}

} // namespace tessaline::MainWindow
