#include "lighting/LightingCommands.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightingState.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"
#include "shell/qw_main/guidance.h"

namespace tessaline {

namespace lighting {

namespace {
const MenuDecisions& Record() {
    return Lighting().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    // The light dialog is not opened over a lighting palette, nor while one edits.
    Lighting().ModeMenus.Enable("LightMenu",
                                !c.LightPalettesShown && c.Mode != CommandMode::LightPalette && c.Mode != CommandMode::SunlightPalette);
}

} // namespace lighting

namespace MainWindow {

void LightMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("Light"));
    LIT_MAIN::OpenLightDialog(CurrentSelection().LevelPart);
}

void ConnectLightCommands() {
    SetMenuHandler(QStringLiteral("LightMenu"), [](int16_t) { LightMenu_Click(); },
                   DecidedMenuState(QStringLiteral("LightMenu"), {&lighting::Record}));
    ShowLightingPalettes();
}

void InstallLightingCommands() {
    QW_UICTL::AddModeMenuOwner(&lighting::ModeMenus);
    ConnectLightCommands();
    ConnectLightPaneHooks();
}

namespace {
// The lighting's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("BackImageMenu"),
    {1, "LightMenu", -1, u"光源設定(&L)...", "", 0},
};
} // namespace

void AddLightingMenuRows() { AddMenuRows(kMenuRows); }

} // namespace MainWindow

} // namespace tessaline
