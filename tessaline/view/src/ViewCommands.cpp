#include "view/MainWindow_viewcmds.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_SectionForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include <kx3d/kx3d.h>
#include <output/ArrangePaletteControl.h>
#include <output/Env_SimForm.h>
#include <output/OutPutRange.h>
#include <qtforms/rt_convert.h>
#include <shell/AppInfo.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_toolbars.h>
#include <shell/globals.h>
#include <view/MainWindow_display.h>
#include <controls/Bar3DCR3.h>

#include <vector>
#include <qtforms/MenuItem.h>
#include <shell/MainWindow_menus.h>
#include <shell/qw_main/redraw.h>

namespace tessaline::MainWindow {

void PersModeSelect_CB(int16_t mode, int16_t redraw) {
    if (mode == QW_MAIN::PersCorrectMode)
        return;
    QW_MAIN::PersCorrectMode = mode;
    if (HasMenu(QStringLiteral("PersModeMenu")))
        Menu(QStringLiteral("PersModeMenu")).SetChecked(mode == 1);
    if (redraw != 0)
        QW_MAIN::RedrawViewsByKind(3);
}

void ResetColorVisionSimulation(bool redraw) {
    Kxi_SetDrawOption(0x30000, 0);
    Kxi_SetDrawOption(0x30001, 0);
    if (HasMenu(QStringLiteral("DispModeMenu"), 6))
        Menu(QStringLiteral("DispModeMenu"), 6).SetChecked(false);
    if (redraw)
        QW_MAIN::RedrawAllViews();
}

// least form: the mode does not start yet. Owner: view/, the measuring tool.
void MeasureMenu_Click() {}

// least form: the simulation and its display effects of the dialog; the toggles of the display
// effects are not run yet. Owner: view/, the display modes of the panes.
void OpenViewSimulation(int16_t type) {
    if (Env_SimForm::Opened())
        return;
    std::vector<int16_t> status(type == 1 ? 6 : 3, 0);
    status[0] = int16_t(Kxi_GetDrawOption(0x30000));
    status[1] = rt::CInt(Kxi_GetDrawOption(0x30001) * 5 / 255.0);
    if (Env_SimForm::Execute(MainWindowForm::InstanceIfLoaded(), type, status)) {
        Kxi_SetDrawOption(0x30000, status[0]);
        Kxi_SetDrawOption(0x30001, rt::CLng(status[1] / 5.0 * 255));
        QW_MAIN::RedrawView(3, false);
    }
    if (HasMenu(QStringLiteral("DispModeMenu"), 6))
        Menu(QStringLiteral("DispModeMenu"), 6).SetChecked(status[0] > 0 || status[1] > 0);
}
// least form: only the simulation item (6) of the display-mode menu is served. Owner: view/,
// the display modes of the panes.
void DispModeMenu_Click(int16_t index) {
    if (index != 6)
        return;
    if (HasMenu(QStringLiteral("DispModeMenu"), 6) && Menu(QStringLiteral("DispModeMenu"), 6).Checked())
        ResetColorVisionSimulation(true);
    else
        OpenViewSimulation(0);
}
void CancelPickModes() {
    Viw_TwoPnt::CancelTwoPointMode();
    Viw_LinePath::EndLinePathMode();
    ReleaseSectionObject();
}
// least form: only the engine's whole-model views are set; the panes' zoom menus are not
// followed yet. Owner: view/, the whole-model view command.
void AllViewMenu_Click(int16_t index) {
    (void)index;
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawAllViews();
}
void OutputRange_Reset() {
    m_clsOutputRange().Reset(false);
}
void ReSizeDrawArea() {}
// least form: no registration can be in progress yet. Owner: output/, the output ranges.
bool ConfirmCancelRegistration(const QString& destination) {
    (void)destination;
    return true;
}

void UpdateSectionLine() {
    int16_t mode = 0, status = 0;
    if (OutputRangeState(mode, status))
        m_clsOutputRange().UpdateSectionLines();
}

void UpdateReCalcWireFlag() {
    auto* palette = Controls().ArrangePalette;
    if (App().IsTessaform() && PaletteType == 14 && palette)
        palette->SetReCalcWireFlag(1);
}

bool OutputRangeState(int16_t& mode, int16_t& status) {
    const OutPutRange& editor = m_clsOutputRange();
    mode = int16_t(editor.mode());
    status = int16_t(editor.status());
    return editor.IsActive();
}
void ChangeViewMenuCaption() {}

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
    UserEventsEnabled = 0;
    bar->SetComboListIndex(MainWindow::kViewComboItem, 0);
    UserEventsEnabled = -1;
}
} // namespace tessaline::VIW_MAIN

