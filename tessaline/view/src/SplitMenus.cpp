#include "view/MainWindow_view.h"

#include "shell/MainWindow_menus.h"
#include "shell/qw_main/guidance.h"
#include "view/ViewPanes.h"

#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kArrangements = 8;

struct Arrangement {
    const char* guidance;     // naming mode 1
    const char* compassGuide; // naming mode 2
    int16_t split;            // entries 0 to 3: the layout
    int16_t view, other;      // entries 4 to 7: the elevation pane and its side
};
const Arrangement kArrangement[kArrangements] = {
    {"TwoSideView", "TwoSideView", 5, 0, 0},  {"AllView", "AllView", 4, 0, 0},
    {"PersView", "PersView", 3, 0, 0},        {"TopView", "TopView2", 2, 0, 0},
    {"FrontView", "EastView", -1, 0, 0},      {"BackView", "WestView", -1, 0, -1},
    {"RightSideView", "SouthView", -1, 1, 0}, {"LeftSideView", "NorthView", -1, 1, -1},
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
    QW_MAIN::ShowGuidance(QString::fromLatin1(DirectionMode == 2 ? a.compassGuide : a.guidance));
    if (a.split >= 0) {
        SplitMenu_Click(a.split, redraw);
    } else if (DirectionMode != 2) {
        // The compass elevations need the north direction of the naming; only the plain
        // naming knows its pane and side here.
        ChangeViewModeFlg(a.view, a.other);
        SplitMenu_Click(a.view, redraw);
    }
    view::Host().ApplyCommandMode();
}

void SplitBMenu_Click(int16_t index) {
    if (index == 6 || DirectionMode == 2)
        return;
    switch (index) {
    case 0:
        ChangeViewModeFlg(0, 0);
        break;
    case 1:
        ChangeViewModeFlg(0, -1);
        break;
    case 3:
        ChangeViewModeFlg(1, 0);
        break;
    case 4:
        ChangeViewModeFlg(1, -1);
        break;
    default:
        return;
    }
    SplitAMenu_Click(1);
}

void SyncSplitAMenuCheck(int16_t mode, int16_t view, int16_t other) {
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
    if (mode == 2)
        return;
    int16_t entry = -1;
    if (view == 0)
        entry = other != 0 ? 5 : 4;
    else if (view == 1)
        entry = other != 0 ? 7 : 6;
    if (entry >= 0)
        Menu(QStringLiteral("SplitAMenu"), entry).SetChecked(true);
}

void ResetAllMenu_Click() {
    SplitAMenu_Click(0);
    ResetSplitMenu_Click();
    PartsDispModeSelect_CB(0, -1);
    view::Host().ApplyCommandMode();
}

} // namespace tessaline::MainWindow
