/*
 * Decides when the menu item that adds a selected part to the placement list is enabled and
 * ticked, and connects that item to its click handler. ModeMenus takes a command mode context and
 * writes its decisions into Dragdrop().ModeMenus; Record and ModeState read the same decisions
 * back as a menu state. InstallDragdropCommands registers ModeMenus as an owner and passes
 * ModeState along with the handler.
 */
#include "dragdrop/DragdropCommands.h"

#include "dragdrop/DragdropState.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"

#include <kx3d/kx3d.h>

namespace tessaline::dragdrop {

namespace {
const MenuDecisions& Record() {
    return Dragdrop().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Dragdrop().ModeMenus;
    // Both states are cleared before the mode is tested, so leaving part selection also removes an
    // earlier tick.
    m.Enable("AddPartsToListMenu", false);
    m.Check("AddPartsToListMenu", false);
    if (c.Mode != CommandMode::PartSelected)
        return;
    // A selected part is ticked while it is in the placement list.
    m.Enable("AddPartsToListMenu", true);
    // A part number of -1 leaves the item enabled but unticked.
    if (c.SelectedPart != -1) {
        int32_t layer = 0;
        Kxi_GetPartsLayerDispSW(c.SelectedPart, &layer);
        m.Check("AddPartsToListMenu", layer == 1);
    }
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::dragdrop

namespace tessaline::MainWindow {

namespace {
// The drops' items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("MoveUpMenu(1)"),
    {1, "sept3", -1, u"-", "", 0},
    {1, "AddPartsToListMenu", -1, u"選択パーツを階層リストに追加(&L)", "Ctrl+F11", kMenuHidden | kMenuDisabled},
};
} // namespace

void AddDragdropMenuRows() { AddMenuRows(kMenuRows); }

void InstallDragdropCommands() {
    QW_UICTL::AddModeMenuOwner(&dragdrop::ModeMenus);
    ConnectDragPartsCommands();
    if (HasMenu(QStringLiteral("AddPartsToListMenu")))
        SetMenuHandler(QStringLiteral("AddPartsToListMenu"),
                       [](int16_t) { AddPartsToListMenu_Click(); },
                       dragdrop::ModeState(QStringLiteral("AddPartsToListMenu")));
}

} // namespace tessaline::MainWindow
