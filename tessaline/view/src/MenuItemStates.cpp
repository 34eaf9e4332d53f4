#include "view/MenuItemStates.h"

#include "shell/MainWindow_menus.h"
#include "view/ViewCommands.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>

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

MainWindow::MenuState AsModeAndViewDecide(const QString& name) {
    return DecidedMenuState(name, {&ModeMenuRecord, &ViewMenuDecisions});
}
} // namespace view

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

void CheckSectionViewItem(bool on) {
    view::DecideChecked(QStringLiteral("DispModeMenu"), 5, on);
}

} // namespace MainWindow

} // namespace tessaline
