#include "materials/MaterialsCommands.h"

#include "materials/MainWindow_palette_modes.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"

namespace tessaline::materials {

namespace {
const MenuDecisions& Record() {
    return Materials().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Materials().ModeMenus;
    m.Enable("CopyToUserPartsMenu", c.Mode == 2);
    m.EnableRange("LookChangeMenu", 0, 1, !c.TreeOpen && c.NaviShown);
    // The colour file is made from the colour palette's list of the colours in use.
    m.Enable("MakeColorFileMenu",
             Shell().PaletteType == PaletteKind::Colours && MainWindow::GetPalInfoTabpos() == 1);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::materials
