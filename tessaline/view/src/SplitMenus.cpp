#include "view/MainWindow_view.h"

#include "view/ViewRequests.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/guidance.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_viewbars.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "viewpoints/Viw_NameForm.h"

#include <qtforms/MenuItem.h>

#include <optional>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kArrangements = 8;

struct Arrangement {
    const char* guidance;     // naming mode 1
    const char* compassGuide; // naming mode 2
    std::optional<SplitLayout> split; // entries 0 to 3: the layout
    int16_t view, other;      // entries 4 to 7: the elevation pane and its side
    int16_t direction;        // entries 4 to 7 in compass naming: 0 east, 1 west, 2 north, 3 south
};
const Arrangement kArrangement[kArrangements] = {
    {"TwoSideView", "TwoSideView", SplitLayout::PlanAndPerspective, 0, 0, -1},
    {"AllView", "AllView", SplitLayout::FourPanes, 0, 0, -1},
    {"PersView", "PersView", SplitLayout::Perspective, 0, 0, -1},
    {"TopView", "TopView2", SplitLayout::Plan, 0, 0, -1},
    {"FrontView", "EastView", std::nullopt, 0, 0, 0},
    {"BackView", "WestView", std::nullopt, 0, -1, 1},
    {"RightSideView", "SouthView", std::nullopt, 1, 0, 3},
    {"LeftSideView", "NorthView", std::nullopt, 1, -1, 2},
};

bool HasArrangementMenu() {
    return HasMenu(QStringLiteral("SplitAMenu"), 0);
}
} // namespace

void SplitAMenu_Click(int16_t index) {
    SplitAMenu_CB(index, -1);
}

void SplitAMenu_CB(int16_t index, int16_t redraw) {
    if (index < 0 || index >= kArrangements)
        return;
    if (HasArrangementMenu())
        for (int16_t i = 0; i < kArrangements; ++i)
            Menu(QStringLiteral("SplitAMenu"), i).SetChecked(i == index);
    const Arrangement& a = kArrangement[index];
    // The layouts without the plan end the picking that runs on it.
    if (index == 2 || index >= 4)
        CancelPickModes();
    QW_MAIN::ShowGuidance(QString::fromLatin1(
        View().DirectionMode == PaneNaming::Compass ? a.compassGuide : a.guidance));
    if (a.split) {
        SplitMenu_Click(*a.split, redraw);
    } else {
        int16_t view = a.view, other = a.other;
        if (View().DirectionMode == PaneNaming::Compass) {
            // A north direction outside -180 to 180 finds no pane: nothing changes.
            view = -1;
            GetDispViewFromDirectType(a.direction, view, other);
        }
        if (view == 0 || view == 1) {
            ChangeViewModeFlg(view, other);
            // The elevation bars' pressed buttons show the side, and a press on the button
            // already down changes nothing: they must follow the side chosen here.
            SetViewChangeToolbarState();
            SplitMenu_Click(SplitLayoutOfPane(view), redraw);
        }
    }
    view::Host().ApplyCommandMode();
}

void SplitBMenu_Click(int16_t index) {
    if (index == 6) {
        if (view::OutputRequestsTable().ThumbnailUserSet)
            view::OutputRequestsTable().ThumbnailUserSet();
        return;
    }
    const int16_t slot = index == 0 ? 0 : index == 1 ? 1 : index == 3 ? 2 : index == 4 ? 3 : -1;
    if (slot < 0)
        return;
    int16_t view = slot < 2 ? 0 : 1, side = slot % 2 ? -1 : 0;
    if (View().DirectionMode == PaneNaming::Compass) {
        // The lower left shows south and north when the entries are named so, else east and west.
        const bool southFirst = HasMenu(QStringLiteral("SplitBMenu"), 0) &&
                                Menu(QStringLiteral("SplitBMenu"), 0).Caption().contains(u'南');
        static const int16_t kSouthFirst[4] = {3, 2, 0, 1}, kEastFirst[4] = {0, 1, 3, 2};
        // A direction no pane shows changes no side; the four panes come all the same.
        view = -1;
        GetDispViewFromDirectType(southFirst ? kSouthFirst[slot] : kEastFirst[slot], view, side);
    }
    ChangeViewModeFlg(view, side);
    // As for a single elevation: the bar's pressed button shows the side now chosen, or a
    // press on the other one would be taken for the side already shown.
    SetViewChangeToolbarState();
    SplitAMenu_Click(1);
}

void SyncSplitAMenuCheck(PaneNaming naming, int16_t view, int16_t other) {
    if (!HasArrangementMenu())
        return;
    for (int16_t i = 0; i < kArrangements; ++i) {
        MenuItem& item = Menu(QStringLiteral("SplitAMenu"), i);
        if (!item.Checked())
            continue;
        if (i <= 3)
            return;
        item.SetChecked(false);
        break;
    }
    int16_t entry = -1;
    if (naming == PaneNaming::Compass) {
        int16_t type = -1;
        GetDirectionTypeFromDispView(view, other != 0, type);
        static const int16_t kEntryOfType[4] = {4, 5, 7, 6}; // east, west, north, south
        if (type >= 0 && type <= 3)
            entry = kEntryOfType[type];
    } else if (view == 0)
        entry = other != 0 ? 5 : 4;
    else if (view == 1)
        entry = other != 0 ? 7 : 6;
    if (entry >= 0)
        Menu(QStringLiteral("SplitAMenu"), entry).SetChecked(true);
}

void ResetAllMenu_Click() {
    SplitAMenu_Click(0);
    ResetSplitMenu_Click();
    if (view::PaletteRequestsTable().NaviShown && !view::PaletteRequestsTable().NaviShown() &&
        view::PaletteRequestsTable().NaviPaletteMenu_Click)
        view::PaletteRequestsTable().NaviPaletteMenu_Click();
    PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
    auto checked = [](const char* name) {
        const QString n = QString::fromLatin1(name);
        return !HasMenu(n) || Menu(n).Checked();
    };
    if (!checked("ShadingModeMenu"))
        ToggleShading();
    if (!checked("GridModeMenu"))
        ToggleGridDisplay();
    SelectViewComboEntry(1);
    view::Host().ApplyCommandMode();
}

} // namespace tessaline::MainWindow
