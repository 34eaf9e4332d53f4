// The wall and roof-and-ceiling display modes, the ceiling fixtures' shapes, the white model and

#include "view/ViewCommands.h"
// the colour-vision simulation with the display-effects dialog.
#include "view/MainWindow_display.h"
#include "parts/MenuItemStates.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"

#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "view/ViewRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/pictures.h"
#include "view/Env_SimForm.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MenuItemStates.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_SectionForm.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_error.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kPartsDispButton = 32, kWallDispButton = 35, kPersModeButton = 56;

// Null when the menu lacks the item, which Check and Checked rely on: the first then does nothing,
// the second answers false. Index -1 stands for an item without an index.
MenuItem* Item(const QString& name, int16_t index = -1) {
    return HasMenu(name, index) ? &Menu(name, index) : nullptr;
}
void Check(const QString& name, int16_t index, bool on) {
    if (MenuItem* m = Item(name, index))
        m->SetChecked(on);
}
bool Checked(const QString& name, int16_t index = -1) {
    MenuItem* m = Item(name, index);
    return m && m->Checked();
}

// A state picture of a toolbar button family: ProgramDir + prefix + slot + ".bmp".
QString FamilyPicture(const char* prefix, int slot) {
    // Prefix "httw_" with slot 2 gives bitmap/toolbar/httw_2.bmp below the program folder.
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/toolbar/") +
           QString::fromLatin1(prefix) + QString::number(slot) + QStringLiteral(".bmp");
}

// The four state pictures of a toolbar button family.
void SetButtonFamily(int16_t button, const char* prefix) {
    // Controls() is only asked once the main window is loaded; before that there is no toolbar to
    // change and the call ends quietly.
    controls::Bar3DCR3* bar = MainWindowForm::IsLoaded() ? Controls().MainToolBar : nullptr;
    if (!bar)
        return;
    // A null prefix keeps the present pictures and only repaints the bar.
    if (prefix) {
        QStringList paths;
        for (int slot = 0; slot < 4; ++slot)
            paths << FamilyPicture(prefix, slot);
        bar->SetButtonPictures(button, paths);
    }
    bar->update();
}

// The display mode buttons' families, each picture read by the picture loader (a missing file
// gives an empty picture). A loader error goes to onError when there is one and the next slot
// follows; without one it goes to the caller.
void LoadButtonFamily(int16_t button, const char* prefix,
                      const std::function<void(const rt::Error&)>& onError = {}) {
    controls::Bar3DCR3* bar = MainWindowForm::IsLoaded() ? Controls().MainToolBar : nullptr;
    if (!bar)
        return;
    // The prefix is tested in the loop condition, so a null one loads nothing and goes straight to
    // the repaint.
    for (int16_t slot = 0; prefix && slot < 4; ++slot) {
        const QString path = FamilyPicture(prefix, slot);
        try {
            // The try block covers a single slot, so with a handler one failing picture does not
            // keep the later slots from loading.
            bar->SetButtonPicture(button, slot, QW_MAIN::LoadPictureIfExists(path), path);
        } catch (const rt::Error& e) {
            // Rethrowing leaves the function at once: the remaining slots are not loaded and the
            // bar is not repainted here.
            if (!onError)
                throw;
            onError(e);
        }
    }
    bar->update();
}

const QString kSimItem = QStringLiteral("DispModeMenu");
} // namespace

void Mai_SetPartsDispButtonImage(int16_t index) {
    static const char* const prefixes[] = {"htfl_", "httl_", "htnl_"};
    // An index outside 0 to 2 becomes a null prefix, which leaves the pictures alone. No error
    // handler is given, so a loader error reaches the caller.
    LoadButtonFamily(kPartsDispButton, index >= 0 && index <= 2 ? prefixes[index] : nullptr);
}

void Mai_SetPersModeButtonImage(int16_t index) {
    // Three-point perspective while the correction is off, two-point while it is on.
    SetButtonFamily(kPersModeButton, index == 1 ? "Ht2st_" : "Ht3st_");
}

void Mai_SetWallDispButtonImage(int16_t index) {
    static const char* const prefixes[] = {"htfw_", "httw_", "htnw_"};
    QString text = QStringLiteral("Mai_SetWallDispButtonImage check1");
    QW_MAIN::WriteAppLog(text);
    // Loader errors are logged and not passed on, so WallDispModeSelect_CB still goes on to apply
    // the wall mode when a picture fails.
    LoadButtonFamily(kWallDispButton, index >= 0 && index <= 2 ? prefixes[index] : nullptr,
                     [](const rt::Error& e) {
                         QString line = QStringLiteral("Mai_SetWallDispButtonImage Error:") +
                                        e.Description();
                         QW_MAIN::WriteAppLog(line);
                     });
}

void WallDispModeSelect_CB(int16_t mode, int16_t redraw) {
    // Choosing the current mode again does nothing at all: no picture loading, no redraw.
    if (mode == View().WallDispMode)
        return;
    const QString items = QStringLiteral("WallDispModeSubMenu");
    // The old tick is found through the stored mode, so it has to go before the new mode is
    // stored.
    Check(items, View().WallDispMode, false);
    Check(items, mode, true);
    // Stored before ApplyWallDisplayMode, which is not handed the mode.
    View().WallDispMode = mode;
    Mai_SetWallDispButtonImage(mode);
    QW_MAIN::ApplyWallDisplayMode(true);
    if (redraw != 0)
        QW_MAIN::RedrawView(3, false);
    UpdateReCalcWireFlag();
}

// Resets only the stored mode and the ticks; the button picture, the walls and the panes are not
// touched here.
void ResetWallDispMode() {
    CheckWallDispModeItem(View().WallDispMode, false);
    View().WallDispMode = 0;
    CheckWallDispModeItem(0, true);
}

void WallDispModeSubMenu_Click(int16_t index) { WallDispModeSelect_CB(index, -1); }

void PartsDispModeSelect_CB(RoofDisplay mode, int16_t redraw) {
    if (mode == View().PartsDispMode)
        return;
    const QString items = QStringLiteral("PartsDispModeSelect");
    Check(items, StoredNumber(View().PartsDispMode), false);
    Check(items, StoredNumber(mode), true);
    View().PartsDispMode = mode;
    Mai_SetPartsDispButtonImage(StoredNumber(mode));
    Kxi_SetPartsDispMode(StoredNumber(mode));
    QW_MAIN::UpdateCeilingFixtureDrawMode(false);
    // Hidden passes -7 and both other modes pass 0, so leaving Hidden puts the draw type back.
    QW_MAIN::SetAllPartsDrawTypeByGroup(mode == RoofDisplay::Hidden ? -7 : 0, 4);
    // All panes are redrawn, whereas a wall mode change redraws only the perspective pane.
    if (redraw != 0)
        QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void SetNaviPartsDispMode(RoofDisplay mode) {
    // A changed mode is applied with redraw 0, leaving the drawing to the caller. An unchanged
    // mode redraws all panes, but only while neither of the two links is on.
    if (View().PartsDispMode != mode)
        PartsDispModeSelect_CB(mode, 0);
    else if (!NaviInfo().LinkWithNavi(0) && !NaviInfo().LinkWithNavi(1))
        QW_MAIN::RedrawAllViews();
}

void PartsDispModeSelect_Click(int16_t index) {
    PartsDispModeSelect_CB(RoofDisplayOfNumber(index), -1);
}

void PartsDispDrawType_Click() {
    const QString item = QStringLiteral("PartsDispDrawType");
    SetCeilingFixtureDrawMode(Checked(item) ? 0 : 1);
    // The tick is read back from the stored mode, so the menu shows what was actually kept.
    Check(item, -1, Parts().CeilingFixtureDrawMode == 1);
    QW_MAIN::UpdateCeilingFixtureDrawMode(true);
}

void WhiteModelModeMenu_Click() {
    // Holds the state before the click, so both the flag and the tick take its opposite: flag 1
    // becomes 0 and the item is unticked.
    const bool on = Kxi_GetWhiteModelFlag() == 1;
    Kxi_SetWhiteModelFlag(on ? 0 : 1);
    Check(QStringLiteral("WhiteModelModeMenu"), -1, !on);
    QW_MAIN::RedrawView(3, false);
}

void ClearVisionSimulation(bool redraw) {
    Kxi_SetDrawOption(0x30000, 0);
    Kxi_SetDrawOption(0x30001, 0);
    if (redraw)
        QW_MAIN::RedrawView(3, false);
    // Item 6 is the mark DispModeMenu_Click reads to decide between clearing and opening the
    // dialog, so it is cleared even without a redraw.
    Check(kSimItem, 6, false);
}

void ResetColorVisionSimulation(bool redraw) { ClearVisionSimulation(redraw); }

void ShowDisplayEffectsDialog(int16_t type) {
    if (Env_SimForm::Opened())
        return;
    if (view::LightRequestsTable().AbortSunnyPalette)
        view::LightRequestsTable().AbortSunnyPalette();
    // Type 1 uses all six entries; for another type there are three, and the last stays 0.
    std::vector<int16_t> status(type == 1 ? 6 : 3, 0);
    status[0] = int16_t(Kxi_GetDrawOption(0x30000));
    // Turns the engine's 0 to 255 into steps 0 to 5, 51 per step: 102 becomes 2, and on acceptance
    // 2 is written back as 102.
    status[1] = int16_t(std::nearbyint(Kxi_GetDrawOption(0x30001) * 5 / 255.0));
    if (type == 1) {
        // Inverted against the entries after it: a ticked shading item gives 0.
        status[2] = Checked(QStringLiteral("ShadingModeMenu")) ? 0 : 1;
        status[3] = Checked(QStringLiteral("OutlineModeMenu")) ? 1 : 0;
        status[4] = Checked(QStringLiteral("WhiteModelModeMenu")) ? 1 : 0;
        status[5] = Checked(kSimItem, 5) ? 1 : 0;
    }
    // Kept to find what the dialog changed. WhiteModelModeMenu_Click flips its flag, so calling it
    // without a difference would undo the user's setting.
    const std::vector<int16_t> before = status;
    if (Env_SimForm::Execute(MainWindowForm::InstanceIfLoaded(), type, status)) {
        if (type == 1) {
            if (status[2] != before[2])
                ShadingModeMenu_Click();
            if (status[3] != before[3])
                OutlineModeMenu_Click();
            if (status[4] != before[4])
                WhiteModelModeMenu_Click();
            if (status[5] != before[5])
                ToggleSectionView();
        }
        Kxi_SetDrawOption(0x30000, status[0]);
        Kxi_SetDrawOption(0x30001, int32_t(std::nearbyint(status[1] / 5.0 * 255)));
        QW_MAIN::RedrawView(3, false);
    }
    // Runs after a cancelled dialog too. Either value above 0 is enough for the tick: 0 and 2 set
    // it, 0 and 0 clear it.
    Check(kSimItem, 6, status[0] > 0 || status[1] > 0);
}

void OpenViewSimulation(int16_t type) { ShowDisplayEffectsDialog(type); }

void ShowSimulationDialog() { ShowDisplayEffectsDialog(0); }

void DispModeMenu_Click(int16_t index) {
    if (index == 5)
        ToggleSectionView();
    else if (index == 6) {
        // A ticked item 6 switches the simulation off directly, with no dialog; an unticked one
        // opens the dialog with type 0.
        if (Checked(kSimItem, 6))
            ClearVisionSimulation(true);
        else
            ShowSimulationDialog();
    }
}

} // namespace tessaline::MainWindow
