/*
 * Sets check marks, captions and enabled states of single menu items, found by name through
 * PartsItem, whose null result turns a setter into a no-op.
 */
#include "parts/MenuItemStates.h"

#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>

namespace tessaline {

// Returns a reference into the shared parts state, not a snapshot.
const MenuDecisions& parts::PartsMenuDecisions() {
    return Parts().MenuDecided;
}

namespace MainWindow {

namespace {
// Items that this edition's menu table lacks are left alone.
MenuItem* PartsItem(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    // The lookup is made only after HasMenu confirms the name and index together.
    return HasMenu(n, index) ? &Menu(n, index) : nullptr;
}
} // namespace

// Changes the item of this plane alone; the items of other planes keep their marks here.
void CheckPersAxisItem(int16_t plane, bool on) {
    if (MenuItem* item = PartsItem("PersAxisSetMenu", plane))
        item->SetChecked(on);
}

void CheckLockItem(bool on) {
    if (MenuItem* item = PartsItem("LockMenu"))
        item->SetChecked(on);
}

void CheckAlignToGridItem(bool on) {
    if (MenuItem* item = PartsItem("AlignToGridMenu"))
        item->SetChecked(on);
}

void EnableViewEasySetItem(bool on) {
    if (MenuItem* item = PartsItem("ViewEasySetMenu"))
        item->SetEnabled(on);
}

void OfferUndoItem(const QString& caption) {
    SetUndoMenuState(0, caption, true);
}

void SetUndoMenuState(int16_t index, const QString& caption, bool enabled) {
    if (MenuItem* item = PartsItem("UndoMenu", index)) {
        item->SetCaption(caption);
        item->SetEnabled(enabled);
    }
}

} // namespace MainWindow

} // namespace tessaline
