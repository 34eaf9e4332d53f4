/*
 * Switches the grid, guide grid and shading, and brings the display and walk menus into line with
 * the engine. A toggle takes its new state from the menu tick and sends it to the engine; the two
 * Sync functions go the other way, from engine to ticks. The grid mode is a set of bits shared by
 * both paths: 1 aligns to the grid, 2 shows the grid, 8 shows the guide grid. Grid changes are
 * also stored under the Environment key, and redrawing is left to the click handlers.
 */
#include "view/MainWindow_display.h"
#include "parts/MenuItemStates.h"
#include "view/MenuItemStates.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kGridButton = 24;

// Code changes a control: its own event handler must not act on it. The guard is the one the
// controls' change handlers read.
struct EventsHeld {
    // The earlier state is not remembered, so a hold inside another would switch events back on
    // while the outer one still needs them off.
    EventsHeld() { QW_UICTL::SetControlEventsEnabled(false); }
    ~EventsHeld() { QW_UICTL::SetControlEventsEnabled(true); }
};

MenuItem* Item(const char* name) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n) ? &Menu(n) : nullptr;
}

void Tick(const char* name, int16_t index, bool checked) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetChecked(checked);
}
} // namespace

// The menu tick decides the direction, not the engine's bit; without the item, the grid goes off.
// From mode 1, turning on gives 1 | 10 = 11, and turning off again gives 11 & 5 = 1, so alignment
// survives both. The final & 11 drops bit 4.
void ToggleGridDisplay() {
    auto& engine = view::Engine();
    const int32_t mode = engine.GetGridMode();
    bool on = false;
    int32_t next = 0;
    {
        EventsHeld held;
        if (MenuItem* item = Item("GridModeMenu")) {
            item->SetChecked(!item->Checked());
            on = item->Checked();
        }
        if (auto* w = MainWindowForm::InstanceIfLoaded(); w && Controls().MainToolBar)
            Controls().MainToolBar->SetButtonState(kGridButton, on ? 1 : 0);
        // Turning the grid on shows the guide grid too; turning it off hides both.
        next = (on ? (mode | 10) : (mode & 5)) & 11;
        engine.SetGridMode(next);
    }
    Kxi_RegSetDefaultRoot(1);
    if (const int32_t key = Kxi_RegOpenKey("Environment")) {
        Kxi_RegSetValueLong(key, "GridMode", next);
        Kxi_RegCloseKey(key);
    }
}

void GridModeMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    ToggleGridDisplay();
    QW_MAIN::RedrawViewsByKind(5);
}

void GuideGridModeMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    auto& engine = view::Engine();
    const int32_t mode = engine.GetGridMode();
    MenuItem* item = Item("GuideGridModeMenu");
    const bool was = item && item->Checked();
    if (item)
        item->SetChecked(!was);
    // Grid and alignment keep their bits: 11 & 7 = 3 hides the guide grid, and 3 | 8 = 11 brings
    // it back.
    const int32_t next = (was ? (mode & 7) : (mode | 8)) & 11;
    engine.SetGridMode(next);
    Kxi_RegSetDefaultRoot(1);
    if (const int32_t key = Kxi_RegOpenKey("Environment")) {
        Kxi_RegSetValueLong(key, "GridMode", next);
        Kxi_RegCloseKey(key);
    }
    QW_MAIN::RedrawViewsByKind(5);
}

// Without the item there is no state to flip, so shading stays as it is; the early return still
// ends the hold.
void ToggleShading() {
    EventsHeld held;
    MenuItem* item = Item("ShadingModeMenu");
    if (!item)
        return;
    const bool shaded = !item->Checked();
    item->SetChecked(shaded);
    view::Engine().SetShadingMode(shaded ? 1 : 0);
}

void ShadingModeMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    QW_MAIN::ShowGuidance(QStringLiteral("ShadingMode"));
    ToggleShading();
    QW_MAIN::RedrawView(3, false);
}

void SyncWalkMethodMenus() {
    // Both start at 1, so if the call leaves them alone, a walking item is chosen and PollingCheck
    // is not.
    int32_t walls = 1, kind = 1;
    Kxi_GetWalkThroughMode(&walls, &kind);
    // The walk's items: the view decides their ticks from the engine's walk mode, whose kinds
    // are those the method sets: 1 walking on the floors (the walk, or the barrier-free walk
    // when that is the method), 0 flying, -1 the bird view.
    const int16_t item = kind == -1  ? 3
                         : kind == 0 ? 2
                         : kind == 1 ? (view::Host().WalkMethod() == 1 ? 1 : 0)
                                     : -1;
    // All four are decided on each call, so the previous tick is withdrawn too; an unknown kind
    // gives -1, which matches none.
    for (int16_t i = 0; i < 4; ++i)
        view::DecideChecked(QStringLiteral("MethodCheck"), i, i == item);
    view::DecideChecked(QStringLiteral("PollingCheck"), -1, walls == 0);
}

void SyncDisplayMenus() {
    const int32_t grid = Kxi_GetGridMode();
    CheckAlignToGridItem((grid & 1) != 0);
    Tick("GridModeMenu", -1, (grid & 2) != 0);
    Tick("GuideGridModeMenu", -1, (grid & 8) != 0);
    // Bit 4 is dropped in the engine as well: 15 becomes 11.
    Kxi_SetGridMode(grid & 11);
    Tick("ShadingModeMenu", -1, Kxi_GetShadingMode() == 1);
    Tick("OutlineModeMenu", -1, Kxi_GetOutlineFlag() == 1);
    Tick("WhiteModelModeMenu", -1, Kxi_GetWhiteModelFlag() == 1);
    CheckSectionViewItem(View().m_clsSection != nullptr || View().m_SectionView);
    view::DecideChecked(QStringLiteral("DispModeMenu"), 6,
                        Kxi_GetDrawOption(0x30000) != 0 || Kxi_GetDrawOption(0x30001) != 0);
    Tick("PersModeMenu", -1, Kxi_GetDrawOption(51) != 0);
}

} // namespace tessaline::MainWindow
