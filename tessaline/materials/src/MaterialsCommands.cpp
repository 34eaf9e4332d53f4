#include "materials/MaterialsCommands.h"

#include "materials/ColorFiles.h"
#include "materials/DragDropMat.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteButtons.h"
#include "materials/PaletteContextMenu.h"
#include "materials/Tex_MainForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"
#include "view/MainWindow_mouse.h"

namespace tessaline::materials {

namespace {
const MenuDecisions& Record() {
    return Materials().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Materials().ModeMenus;
    m.Enable("CopyToUserPartsMenu", c.Mode == CommandMode::PartSelected);
    // The panel folded to its button column stays on the window: the open flag tells.
    m.EnableRange("LookChangeMenu", 0, 1, !c.TreeOpen && Materials().NaviShown);
    // The colour file is made from the colour palette's list of the colours in use.
    m.Enable("MakeColorFileMenu",
             Shell().PaletteType == PaletteKind::Colours && MainWindow::GetPalInfoTabpos() == 1);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::materials

namespace tessaline::MainWindow {

namespace {
// The palette's and navigation's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("AlignModelToMenu(5)"),
    {1, "separator28", -1, u"-", "", 0},
    {1, "CopyToUserPartsMenu", -1, u"お気に入りに追加(&R)...", "", 0},
    MenuRowsAfter("PartsDispDrawType"),
    {1, "separator442", -1, u"-", "", 0},
    {1, "NaviPaletteMenu", -1, u"ナビを表示(&N)", "", 0},
    {1, "separator45", -1, u"-", "", kMenuHidden},
    {1, "PaletteShowMenu", -1, u"下部パレット(&L)", "", kMenuHidden | kMenuDisabled | kMenuChecked},
    MenuRowsAfter("CurtainWizardMenu"),
    {1, "Separator99_4", -1, u"-", "", 0},
    {1, "LookChangeMenu", 0, u"外装一括変更(&X)...", "", 0},
    {1, "LookChangeMenu", 1, u"内装一括変更(&I)...", "", 0},
    {1, "Separator99_3", -1, u"-", "", kMenuHidden},
    {1, "ColorEditMenu", -1, u"使用中の色パレットを編集(&C)...", "", kMenuHidden | kMenuDisabled},
    {1, "MakeColorFileMenu", -1, u"色ファイルの一括作成(&B)...", "", kMenuHidden | kMenuDisabled},
    {1, "DiagSeparator", -1, u"-", "", 0},
    {1, "DiagMenu", 0, u"インテリア診断(&I)", "", 0},
    {1, "DiagMenu", 1, u"日当たりチェック(&C)", "", 0},
    {1, "DiagMenu", 2, u"斜線チェック(&U)", "", 0},
    MenuRowsAfter("EnvironmentMenu"),
    {1, "BackImageMenu", -1, u"背景設定(&B)...", "", 0},
    MenuRowsAfter("RootPropertyMenu"),
    {1, "TexSettingMenu", -1, u"テクスチャ設定(&X)...", "", 0},
    MenuRowsAfter("ContPalMenu"),
    {1, "ContSub", 0, u"ContSub", "", 0},
};
} // namespace

void AddMaterialsMenuRows() { AddMenuRows(kMenuRows); }

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {

void InstallMaterialsCommands() {
    QW_UICTL::AddModeMenuOwner(&materials::ModeMenus);
    auto& pane = view::PaneHooksTable();
    pane.ResetNaviHoverImages = [] { ResetNaviHoverImages(-1); };
    pane.EndMaterialDropUndo = [] { MaterialDrag().SetUndoEnabled(false); };
    ConnectNaviEvents();
    // The ticks follow the panels themselves (the navigation panel stays on screen as a strip
    // while folded).
    SetMenuHandler(QStringLiteral("NaviPaletteMenu"), [](int16_t) { NaviPaletteMenu_Click(); },
                   MenuState{{}, [](int16_t) { return Materials().NaviShown; }});
    SetMenuHandler(QStringLiteral("PaletteShowMenu"), [](int16_t) { PaletteShowMenu_Click(); },
                   MenuState{{}, [](int16_t) { return Materials().PalettePlace == 1; }});
    SetMenuHandler(QStringLiteral("DiagMenu"), [](int16_t i) { DiagMenu_Click(i); });
    // Offered while the navigation panel shows and the parts tree is closed: the mode decides.
    SetMenuHandler(QStringLiteral("LookChangeMenu"), [](int16_t i) { LookChangeMenu_Click(i); },
                   materials::ModeState(QStringLiteral("LookChangeMenu")));
    ConnectPaletteEvents();
    ConnectPaletteContextMenu();
    SetMenuHandler(QStringLiteral("ContSub"), [](int16_t i) { ContSub_Click(i); });
    SetMenuHandler(QStringLiteral("ColorEditMenu"), [](int16_t) { ColorEditMenu_Click(); });
    InstallPaletteButtonCommands();
}

void InstallPaletteButtonCommands() {
    SetMenuHandler(QStringLiteral("BackImageMenu"), [](int16_t) { BackImageMenu_Click(); });
    SetMenuHandler(QStringLiteral("TexSettingMenu"), [](int16_t) { TexSettingMenu_Click(); });
    // A selected part can be copied to the user's parts: the command mode decides.
    SetMenuHandler(QStringLiteral("CopyToUserPartsMenu"),
                   [](int16_t) { CopyToUserPartsMenu_Click(); },
                   materials::ModeState(QStringLiteral("CopyToUserPartsMenu")));
    SetMenuHandler(QStringLiteral("MakeColorFileMenu"), [](int16_t) { MakeColorFileMenu_Click(); },
                   materials::ModeState(QStringLiteral("MakeColorFileMenu")));
}

} // namespace tessaline::MainWindow
