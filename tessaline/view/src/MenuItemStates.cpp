/*
 * Decides which view menu items are enabled or checked. Some decisions are recorded in MenuDecided
 * of the view state, from which AsModeAndViewDecide works out an item's state together with the
 * record of the command mode. The other functions set the window's menu items directly through
 * SetViewItem.
 */
#include "view/MenuItemStates.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "ui/CurrentSelection.h"
#include "view/MainWindow_view.h"
#include "view/ViewBarLayout.h"
#include "view/ViewCommands.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

namespace tessaline {

namespace view {
const MenuDecisions& ViewMenuDecisions() {
    return View().MenuDecided;
}

void DecideEnabled(const QString& name, int16_t index, bool on) {
    View().MenuDecided.Enable(name, index, on);
}

void DecideChecked(const QString& name, int16_t index, bool on) {
    View().MenuDecided.Check(name, index, on);
}

// The two records are handed over as functions, so they are read when the state is asked for.
MainWindow::MenuState AsModeAndViewDecide(const QString& name) {
    return DecidedMenuState(name, {&ModeMenuRecord, &ViewMenuDecisions});
}
} // namespace view

namespace QW_UICTL {
void UpdatePaneImageMenus() {
    // The items are the window's: before it is loaded there is nothing to offer.
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    MenuDecisions& m = View().MenuDecided;
    // All six copy items are switched off first, since the loop further down only ever switches
    // items on.
    m.EnableRange(QStringLiteral("CopyClipboard"), 0, 5, false);
    int32_t level = CurrentSelection().LevelPart;
    MainWindow::SetDirectionMode(level);
    // With compass names, pane 0 may look along the side: the side pair is then its copies.
    bool sideOnPane0 = false;
    if (View().DirectionMode == PaneNaming::Compass) {
        int16_t type = 0;
        MainWindow::GetDirectionTypeFromDispView(0, false, type);
        // Types 0 and 1 leave the side pair where it is; type starts at 0, so an unwritten result
        // does the same.
        sideOnPane0 = type != 0 && type != 1;
    }
    std::array<bool, 4> visible{};
    for (int16_t pane = 0; pane < 4; ++pane) {
        const PictureBox* p = view::Pane(pane);
        // Shown and of a real size: a pane squeezed to nothing has no picture to give.
        visible[size_t(pane)] = p && !p->isHidden() && p->width() > 0 && p->height() > 0;
    }
    const view::PaneImageEntries e =
        view::ComputePaneImageEntries(Shell().SplitMode, visible, sideOnPane0);
    for (int16_t i = 0; i < 6; ++i)
        if (e.copy[size_t(i)])
            m.Enable(QStringLiteral("CopyClipboard"), i, true);
    // The write items take their value directly, on or off. Item 0 is left out because it follows
    // the perspective print decision below.
    for (int16_t i = 1; i < 6; ++i)
        m.Enable(QStringLiteral("ImageWriteMenu"), i, e.copy[size_t(i)]);
    m.Enable(QStringLiteral("PrintPersMenu"), e.printPerspective);
    m.Enable(QStringLiteral("ImageWriteMenu"), 0, e.printPerspective);
}
} // namespace QW_UICTL

namespace MainWindow {

namespace {
// Items that this edition's menu table lacks are left alone.
void SetViewItem(const char* name, int16_t index, bool enabled, bool on) {
    const QString n = QString::fromLatin1(name);
    if (!HasMenu(n, index))
        return;
    if (enabled)
        Menu(n, index).SetEnabled(on);
    else
        Menu(n, index).SetChecked(on);
}
constexpr bool kEnabled = true, kChecked = false;
} // namespace

// The number stored for the mode doubles as the index of its menu item.
void CheckBothViewItem(ZoomCameraMode mode, bool on) {
    SetViewItem("BothViewChange", StoredNumber(mode), kChecked, on);
}

void CheckOrthogonalViewItem(OrthogonalCameraMode mode, bool on) {
    SetViewItem("OrthogonalViewChange", StoredNumber(mode), kChecked, on);
}

void EnablePersModeItem(bool on) {
    SetViewItem("PersModeMenu", -1, kEnabled, on);
}

void CheckPersModeItem(bool on) {
    SetViewItem("PersModeMenu", -1, kChecked, on);
}

void CheckPartsDispModeItem(RoofDisplay mode, bool on) {
    SetViewItem("PartsDispModeSelect", StoredNumber(mode), kChecked, on);
}

void CheckWallDispModeItem(int16_t mode, bool on) {
    SetViewItem("WallDispModeSubMenu", mode, kChecked, on);
}

void CheckSplitLayoutItem(int16_t index, bool on) {
    SetViewItem("SplitAMenu", index, kChecked, on);
}

void EnablePartsDispDrawTypeItem(bool on) {
    SetViewItem("PartsDispDrawType", -1, kEnabled, on);
}

void CheckPartsDispDrawTypeItem(bool on) {
    SetViewItem("PartsDispDrawType", -1, kChecked, on);
}

void CheckGridModeItem(bool on) {
    SetViewItem("GridModeMenu", -1, kChecked, on);
}

void EnableAutoPlayItem(bool on) {
    SetViewItem("AutoPlayMenu", -1, kEnabled, on);
}

// Unlike its neighbours, this goes into the recorded decisions and does not touch the menu item
// here.
void CheckSectionViewItem(bool on) {
    view::DecideChecked(QStringLiteral("DispModeMenu"), 5, on);
}

} // namespace MainWindow

} // namespace tessaline
