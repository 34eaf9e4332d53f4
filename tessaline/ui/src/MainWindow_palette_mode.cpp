#include "ui/MainWindow_palette_mode.h"

#include "animation/MainWindow_walk.h"
#include "documents/qw_main_docs.h"
#include "lighting/LightViewControl.h"
#include "materials/MainWindow_navi.h"
#include "materials/qw_main/navi.h"
#include "output/ArrangePaletteControl.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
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

void BeginWalkThrough() {
    // The fixed-viewpoint list goes back to its first entry without applying it.
    ComboEventsAllowed = false;
    Controls().MainToolBar->SetComboListIndex(kViewComboItem, 0);
    ComboEventsAllowed = true;
    OrthogonalViewChange_Click(2);
    WalkStartLayer = CurrentSelection().LayerPart;
    if (Kxi_GetWizardPartsNumEx(2) > 0 && QW_MAIN::PartsLayerMode != 0) {
        QW_UICTL::EnableFloorTabs(true);
        QW_UICTL::MarkAllFloorTabs();
    } else {
        QW_UICTL::EnableFloorTabs(false);
    }
    QW_UICTL::SelectFloorTab(0);
    PartsDispModeSelect_CB(0, -1);
    PersModeSelect_CB(0, -1);
    SyncWalkPaletteMethod();
    BuildWalkFloorTable();
    bool enter = true;
    WalkThrough_Click(enter);
}

void EndWalkThrough() {
    if (WalkPlaybackActive != 0)
        StopCmd_Click();
    ExitWalkThrough_Click();
    Pal_ResizeWalkPalette();
    QW_MAIN::RedrawViewsByKind(5);
}
} // namespace

void SelectPaletteMode(int16_t mode) {
    if (WalkRecording != 0)
        return;
    RequestedPaletteMode = mode;
    if (mode == kWalkPalette) {
        if (!Menu(QStringLiteral("WalkThroughMenu")).Enabled())
            return;
        if (PaletteType != kWalkPalette)
            BeginWalkThrough();
        else if (WalkPlaybackActive != 0)
            StopCmd_Click();
        ActionView::SwitchActionView(0, 0, true);
        int16_t walk = kWalkPalette;
        Pal_ChangePalette(walk);
        Pal_ResizeWalkPalette();
        ImageControl* slider = Controls().WalkPlaySlider;
        if (slider)
            slider->move(WalkPlaySliderStart, slider->y());
        WalkJoyState = -1;
        WalkPlaybackActive = 0;
        return;
    }
    if (mode != 0) {
        if (PaletteType == kWalkPalette)
            EndWalkThrough();
        int16_t kind = mode;
        Pal_ChangePalette(kind);
    }
    QW_MAIN::Kxb_AutoSave();
    PaletteClass& palette = PaletteModel();
    if (palette.TabNum() > 0)
        SelectPaletteTab(palette.TabPos());
    QW_MAIN::LayoutNaviButtons();
}

void Mai_ForceEditCancel() {
    CancelPickModes();
    ResetColorVisionSimulation(false);
    NaviInfo().SetNaviViewChanged(false);
    ExitPlay_Click();
    if (PaletteType == kWalkPalette)
        SelectPaletteMode(1);
    MainWindowControls& c = Controls();
    if (PaletteType == 14 && c.ArrangePalette)
        c.ArrangePalette->Deactive();
    else if (PaletteType == 11 && c.SunnyPalette)
        c.SunnyPalette->Deactive(-1);
    else if (PaletteType == 9 && c.LightPalette)
        c.LightPalette->Deactive(-1);
    SwitchShasenCheck(-1);
    QW_PRINT::ResetOrthoPrintSettings();
    OutputRange_Reset();
    if (PaletteType >= kWalkPalette) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
        PaletteType = 0;
    }
}

void RedrawTimer_Timer() {
    MainWindowForm& w = form();
    if (w.RedrawTimer)
        w.RedrawTimer->SetInterval(0);
    if (QW_MAIN::ActivePaneRedrawPending != 1)
        return;
    QW_MAIN::ActivePaneRedrawPending = 2;
    VIW_MAIN::RefreshViewpointDialog();
    QW_MAIN::RedrawViewsByKind(QW_MAIN::ActivePane);
}

} // namespace tessaline::MainWindow
