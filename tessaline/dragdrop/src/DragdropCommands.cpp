#include "dragdrop/DragdropCommands.h"

#include "dragdrop/DragdropState.h"

#include <kx3d/kx3d.h>

namespace tessaline::dragdrop {

namespace {
const MenuDecisions& Record() {
    return Dragdrop().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Dragdrop().ModeMenus;
    m.Enable("AddPartsToListMenu", false);
    m.Check("AddPartsToListMenu", false);
    if (c.Mode != 2)
        return;
    // A selected part is ticked while it is in the placement list.
    m.Enable("AddPartsToListMenu", true);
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
