/*
 * Decides which editing menu items are enabled or checked in each command mode, and ties the items
 * to their click handlers. On a mode change ModeMenus writes its decisions into one record in the
 * parts state; the menu items read that record through ModeState. Rows, decisions and handlers
 * meet by item name and index alone, so a name has to be spelled alike in the row table, the rules
 * and the connections. InstallPartsCommands registers ModeMenus and connects the handlers, while
 * the rows are added separately by AddPartsMenuRows.
 */
#include "parts/PartsCommands.h"

#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"

#include <kx3d/kx3d.h>

namespace tessaline::parts {

namespace {
// Gives ModeState read access to the same record that ModeMenus fills.
const MenuDecisions& Record() {
    return Parts().ModeMenus;
}

// What is in the cut-and-copy buffer can go into the model.
void PasteRule(MenuDecisions& m) {
    // The buffer and the kind must agree: a full parts buffer counts with kind 2, a full shape
    // buffer with kind 1. A full buffer of the other kind leaves pasting off.
    const int16_t kind = CurrentSelection().BufferKind;
    m.Enable("PasteMenu", (Kxi_CheckPartsBuffer() == 1 && kind == 2) ||
                              (Kxi_CheckShapeBuffer() == 1 && kind == 1));
}
// Switches the two entries on but never off; below the top level they become available, and
// otherwise the disabled state from CommonState stands.
void LevelUpRule(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    if (c.BelowTopLevel)
        m.EnableRange("MoveUpMenu", 0, 1, true);
}
// The items a selected part and a selected shape have in common. Of the indexed menus it enables
// entry 0 alone, and the modes add the entries that suit their kind of selection.
void SelectionEditSet(MenuDecisions& m) {
    for (const char* n : {"DeselectMenu", "CutMenu", "LockMenu", "DeleteMenu"})
        m.Enable(n, true);
    m.Enable("EditAttributeSubMenu", 0, true);
    m.Enable("CopyMenu", 0, true);
}
// A part whose model has motions to view.
bool HasViewAction(int32_t part) {
    if (part == -1)
        return false;
    const int32_t model = Kxi_GetPartsModelIndex(part);
    // One motion is not enough: the item needs at least two and a zero answer from
    // Kxi_CheckAction. The model index is tested first so that -1 is not passed on.
    return model != -1 && Kxi_CheckAction(model) == 0 && Kxi_GetActionNum(model) >= 2;
}

// Sets the starting point for every mode, with most editing items off, so ModeChanges has to name
// little beyond what its mode allows. An item enabled by one mode would stay enabled in the next
// if it were missing here.
void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.Enable("PartsLevelViewMenu", !c.TreeOpen);
    m.Enable("EditModeMenu", true);
    m.Check("EditModeMenu", false);
    for (const char* n : {"DeselectMenu", "LockMenu", "CutMenu", "PasteMenu", "DeleteMenu",
                          "SetAttributeMenu", "MoveDownMenu", "SetTransparentToPartsMenu", "ViewActionMenu",
                          "OpenWindowMode"})
        m.Enable(n, false);
    // Entry 5 is passed over; its row is hidden and disabled in the table below. Entry 6 therefore
    // needs its own call.
    m.EnableRange("EditAttributeSubMenu", 0, 4, false);
    m.Enable("EditAttributeSubMenu", 6, false);
    m.EnableRange("CopyMenu", 0, 1, false);
    m.EnableRange("MoveUpMenu", 0, 1, false);
    // The check mark follows the grid setting in every mode, as no case below changes it.
    m.Check("AlignToGridMenu", c.GridAlign);
    for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu"})
        m.Enable(n, true);
}

// Adjusts the state left by CommonState and relies on having been called after it. A mode without
// a case keeps that state as it is.
void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::Idle:
        // A part or shape can still be selected while idle, and then it can be deselected.
        m.Enable("DeselectMenu", c.SelectedPart != -1 || c.ShapeModel != -1);
        PasteRule(m);
        LevelUpRule(m, c);
        m.Enable("OpenWindowMode", true);
        break;
    case CommandMode::Select:
        m.Check("EditModeMenu", true);
        PasteRule(m);
        LevelUpRule(m, c);
        m.Enable("OpenWindowMode", true);
        break;
    case CommandMode::PartSelected:
        m.Check("EditModeMenu", true);
        SelectionEditSet(m);
        // Parts get entries 3 and 4, the light source and reflection settings; shapes get 1 and 2,
        // texture and colour, in their own case.
        m.EnableRange("EditAttributeSubMenu", 3, 4, true);
        // The linked copy is offered for a selected part and in no other mode.
        m.Enable("CopyMenu", 1, true);
        PasteRule(m);
        m.Enable("SetAttributeMenu", true);
        LevelUpRule(m, c);
        for (const char* n : {"MoveDownMenu", "SetTransparentToPartsMenu"})
            m.Enable(n, true);
        m.Enable("EditAttributeSubMenu", 6, true);
        m.Enable("OpenWindowMode", true);
        // Depends on the part's model as well as the mode, so it is asked anew each time the
        // mode's menus are decided.
        m.Enable("ViewActionMenu", HasViewAction(c.SelectedPart));
        break;
    // While a part's sheet or a shape's dialog is open, the selection mode shows as checked and
    // the editing items stay off.
    case CommandMode::PartSheet:
    case CommandMode::ShapeDialog:
        m.Check("EditModeMenu", true);
        break;
    case CommandMode::ShapeSelected:
        m.Check("EditModeMenu", true);
        SelectionEditSet(m);
        PasteRule(m);
        m.EnableRange("EditAttributeSubMenu", 1, 2, true);
        LevelUpRule(m, c);
        m.Enable("OpenWindowMode", true);
        break;
    case CommandMode::ShapeDrawing:
        m.Enable("OpenWindowMode", true);
        m.Check("EditModeMenu", false);
        // Drawing may begin with something selected. Entries 1 and 2 are then offered even if that
        // is a part, unlike in PartSelected.
        if (c.SelectedPart != -1 || c.ShapeSelected) {
            SelectionEditSet(m);
            m.EnableRange("EditAttributeSubMenu", 1, 2, true);
        }
        PasteRule(m);
        LevelUpRule(m, c);
        break;
    case CommandMode::WalkThrough:
        m.Enable("ViewEasySetMenu", false);
        break;
    // Several objects can be deselected, deleted or have their properties opened; cutting, copying
    // and pasting stay off.
    case CommandMode::MultipleSelection:
        m.Check("EditModeMenu", true);
        m.Enable("DeselectMenu", true);
        m.Enable("EditAttributeSubMenu", 0, true);
        m.Enable("DeleteMenu", true);
        break;
    // Takes back items that CommonState had just enabled, such as the level view and child part
    // creation. Pasting still follows the buffer.
    case CommandMode::LightPalette:
    case CommandMode::SunlightPalette:
        for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu", "PartsLevelViewMenu",
                              "OpenWindowMode", "MoveDownMenu"})
            m.Enable(n, false);
        m.EnableRange("MoveUpMenu", 0, 1, false);
        PasteRule(m);
        break;
    default:
        break;
    }
}
} // namespace

// Runs on a change of command mode and rewrites the shared record in place. The check mark of
// OpenWindowMode is cleared here but not set, so during selection it keeps the value it had.
void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Parts().ModeMenus;
    // Outside selecting and the dialogs of a selection, the opening mode ends.
    if (!IsSelecting(c.Mode) && c.Mode != CommandMode::ImageChoice)
        m.Check("OpenWindowMode", false);
    // The order matters: the common state would wipe out the mode's changes if it came second, and
    // the output-range rule below must have the last word over EditModeMenu.
    CommonState(m, c);
    ModeChanges(m, c);
    // The output-range editor's steps leave no editing.
    if (c.OutputRangeMode >= 3 && c.OutputRangeMode <= 5)
        m.Enable("EditModeMenu", false);
}

// Passes on the Record function instead of the present decisions, so a handler can be connected
// before any mode has been decided.
MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::parts

namespace tessaline::MainWindow {

namespace {
// The parts' items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("EditMenu"),
    {1, "UndoMenu", 0, u"元に戻す(&U)", "Ctrl+Z", 0},
    {1, "UndoMenu", 1, u"やり直し(&R)", "Ctrl+Y", 0},
    {1, "separator21", -1, u"-", "", 0},
    {1, "CutMenu", -1, u"切り取り(&X)", "Ctrl+X", 0},
    {1, "CopyMenu", 0, u"コピー(&C)", "Ctrl+C", 0},
    {1, "CopyMenu", 1, u"リンクコピー(&D)", "Ctrl+D", kMenuHidden | kMenuDisabled},
    {1, "PasteMenu", -1, u"貼り付け(&P)", "Ctrl+V", 0},
    {1, "DeleteMenu", -1, u"削除(&A)", "Del", 0},
    MenuRowsAfter("CopyClipboard(5)"),
    {1, "separator22", -1, u"-", "", 0},
    {1, "EditModeMenu", -1, u"選択モード(&B)", "Ctrl+B", 0},
    {1, "DeselectMenu", -1, u"選択解除(&I)", "Ctrl+U", 0},
    {1, "OpenWindowMode", -1, u"壁穴開けモード(&V)", "F2", 0},
    {1, "separator23", -1, u"-", "", 0},
    {1, "EditAttributeMenu", -1, u"属性編集(&M)", "", 0},
    {2, "EditAttributeSubMenu", 0, u"プロパティ(&E)...", "Ctrl+E", 0},
    {2, "EditAttributeSubMenu", 1, u"テクスチャ設定(&T)...", "Ctrl+T", 0},
    {2, "EditAttributeSubMenu", 2, u"色設定(&M)...", "Ctrl+M", 0},
    {2, "EditAttributeSubMenu", 3, u"パーツの光源設定(&L)...", "", 0},
    {2, "EditAttributeSubMenu", 4, u"映り込み設定(&R)...", "", 0},
    {2, "EditAttributeSubMenu", 5, u"頂点色設定(&U)...", "", kMenuHidden | kMenuDisabled},
    {2, "EditAttributeSubMenu", 6, u"パーツ配置基準点設定(&G)...", "Ctrl+G", 0},
    {1, "LockMenu", -1, u"ロック(&L)", "Ctrl+L", 0},
    MenuRowsAfter("CopyToUserPartsMenu"),
    {1, "separator27", -1, u"-", "", kMenuHidden},
    MenuRowsAfter("SetObjectMenu"),
    {1, "SetAttributeMenu", -1, u"*パーツ属性設定...", "", kMenuHidden},
    MenuRowsAfter("ModelActionMenu"),
    {1, "ViewActionMenu", -1, u"建具を開閉する(動作途中で止める)(&K)...", "", kMenuDisabled},
    MenuRowsAfter("ViewTwoPointMenu"),
    {1, "ViewEasySetMenu", -1, u"視点数値設定(&T)...", "", 0},
    MenuRowsAfter("DiagMenu(2)"),
    {1, "sept2", -1, u"-", "", 0},
    {1, "CreateChildPartsMenu", -1, u"下層パーツの作成(&N)", "Ctrl+H", 0},
    {1, "MoveDownMenu", -1, u"このパーツ階層へ移る(&D)", "Ctrl+K", 0},
    {1, "MoveUpMenu", 0, u"上のパーツ階層へ移る(&J)", "Ctrl+J", 0},
    {1, "MoveUpMenu", 1, u"最上層のパーツ階層へ移る(&T)", "", 0},
    MenuRowsAfter("AddPartsToListMenu"),
    {1, "SetTransparentToPartsMenu", -1, u"選択パーツの表示／非表示切替(&V)", "Ctrl+F12", 0},
    {1, "sept4", -1, u"-", "", 0},
    {1, "PartsLevelViewMenu", -1, u"パーツ階層図(&K)...", "", 0},
    MenuRowsAfter("LightMenu"),
    {1, "sepe0", -1, u"-", "", 0},
    {1, "AlignToGridMenu", -1, u"グリッド吸着(&G)", "F8", 0},
    {1, "GravityMenu", -1, u"重力あり(&F)", "", 0},
    MenuRowsAfter("ModelCreateDefaultMenu"),
    {1, "AllocateBaseSet", -1, u"配置基準位置の設定(&A)...", "", 0},
    {1, "PersAxisMenu", -1, u"パース図上移動方向(&D)", "", 0},
    {2, "PersAxisSetMenu", 0, u"Ｘ－Ｙ方向(&A)", "", kMenuChecked},
    {2, "PersAxisSetMenu", 1, u"Ｘ－Ｚ方向(&B)", "", 0},
    {2, "PersAxisSetMenu", 2, u"Ｙ－Ｚ方向(&C)", "", 0},
    MenuRowsAfter("ContentsMenu"),
    {1, "StartPointMenu", -1, u"原点設定(&C)...", "", 0},
    MenuRowsAfter("ThumbnailMenu"),
    {1, "RootPropertyMenu", -1, u"ルートのプロパティ(&P)... ", "", kMenuDisabled},
};
} // namespace

// A row gives its depth, name, index, caption, shortcut and flags, with index -1 for an item that
// is not part of an indexed group. A depth of 2 places it under the depth 1 row before it. Each
// MenuRowsAfter entry names the row that the following ones are put behind, so moving a row across
// such an entry moves it to another place in the menu.
void AddPartsMenuRows() { AddMenuRows(kMenuRows); }

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {

// MoveUpMenu hands its index on, 0 for one level up and 1 for the top level; the other two items
// have no index and ignore the argument.
void ConnectLevelCommands() {
    SetMenuHandler(QStringLiteral("MoveUpMenu"), [](int16_t i) { MoveUpMenu_Click(i); },
                   parts::ModeState(QStringLiteral("MoveUpMenu")));
    SetMenuHandler(QStringLiteral("MoveDownMenu"), [](int16_t) { MoveDownMenu_Click(); },
                   parts::ModeState(QStringLiteral("MoveDownMenu")));
    SetMenuHandler(QStringLiteral("CreateChildPartsMenu"),
                   [](int16_t) { CreateChildPartsMenu_Click(); },
                   parts::ModeState(QStringLiteral("CreateChildPartsMenu")));
}

void ConnectPartsCommands() {
    SetMenuHandler(QStringLiteral("SetAttributeMenu"), [](int16_t) { SetAttributeMenu_Click(); },
                   parts::ModeState(QStringLiteral("SetAttributeMenu")));
    // This item and StartPointMenu have no mode state, so ModeMenus makes no decision about them.
    SetMenuHandler(QStringLiteral("AllocateBaseSet"), [](int16_t) { AllocateBaseSet_Click(); });
    SetMenuHandler(QStringLiteral("StartPointMenu"), [](int16_t) { StartPointMenu_Click(); });
    SetMenuHandler(QStringLiteral("ViewEasySetMenu"), [](int16_t) { ViewEasySetMenu_Click(); },
                   parts::ModeState(QStringLiteral("ViewEasySetMenu")));
    // The selection's kind, as the command mode saw it, decides which settings it offers.
    SetMenuHandler(QStringLiteral("EditAttributeSubMenu"),
                   [](int16_t i) { EditAttributeSubMenu_Click(i); },
                   parts::ModeState(QStringLiteral("EditAttributeSubMenu")));
    // Connected without a mode state; its row starts out disabled, and nothing in the mode rules
    // enables it.
    SetMenuHandler(QStringLiteral("RootPropertyMenu"), [](int16_t) { RootPropertyMenu_Click(); });
    SetMenuHandler(QStringLiteral("ViewActionMenu"), [](int16_t) { ViewActionMenu_Click(); },
                   parts::ModeState(QStringLiteral("ViewActionMenu")));
    // Parts frozen mid-way in their motions show so from the start.
    ActionView::SetActionSwitch(-1);
    // The level commands are connected from here, so a caller of ConnectPartsCommands must not
    // connect them separately as well.
    ConnectLevelCommands();
}

// Connects the editing items and ends by calling ConnectPartsCommands, which in turn connects the
// level commands. One call thus covers the whole chain.
void ConnectEditCommands() {
    SetMenuHandler(QStringLiteral("CutMenu"), [](int16_t) { CutMenu_Click(); },
                   parts::ModeState(QStringLiteral("CutMenu")));
    // Both copy entries share one handler, told apart by index: 0 for a plain copy, 1 for a linked
    // one. Their states are decided per index too.
    SetMenuHandler(QStringLiteral("CopyMenu"), [](int16_t i) { CopyMenu_Click(i); },
                   parts::ModeState(QStringLiteral("CopyMenu")));
    // What can be pasted, deleted and chosen follows the command mode and the selection.
    SetMenuHandler(QStringLiteral("PasteMenu"), [](int16_t) { PasteMenu_Click(); },
                   parts::ModeState(QStringLiteral("PasteMenu")));
    SetMenuHandler(QStringLiteral("LockMenu"), [](int16_t) { LockMenu_Click(); },
                   parts::ModeState(QStringLiteral("LockMenu")));
    SetMenuHandler(QStringLiteral("SetTransparentToPartsMenu"),
                   [](int16_t) { SetTransparentToPartsMenu_Click(); },
                   parts::ModeState(QStringLiteral("SetTransparentToPartsMenu")));
    SetMenuHandler(QStringLiteral("DeleteMenu"), [](int16_t) { DeleteMenu_Click(); },
                   parts::ModeState(QStringLiteral("DeleteMenu")));
    SetMenuHandler(QStringLiteral("OpenWindowMode"), [](int16_t) { OpenWindowMode_Click(); },
                   parts::ModeState(QStringLiteral("OpenWindowMode")));
    // Undo and redo depend on the undo history and not on the command mode, so no mode state is
    // given. Index 0 is undo and 1 is redo.
    SetMenuHandler(QStringLiteral("UndoMenu"), [](int16_t i) { UndoMenu_Click(i); });
    SetMenuHandler(QStringLiteral("EditModeMenu"), [](int16_t) { EditModeMenu_Click(); },
                   parts::ModeState(QStringLiteral("EditModeMenu")));
    SetMenuHandler(QStringLiteral("DeselectMenu"), [](int16_t) { DeselectMenu_Click(); },
                   parts::ModeState(QStringLiteral("DeselectMenu")));
    SetMenuHandler(QStringLiteral("AlignToGridMenu"), [](int16_t) { AlignToGridMenu_Click(); },
                   parts::ModeState(QStringLiteral("AlignToGridMenu")));
    // The check mark is read from the selection when asked for, so it needs no entry in the mode
    // record. The first member is left empty because no enabling rule applies.
    SetMenuHandler(QStringLiteral("GravityMenu"), [](int16_t) { GravityMenu_Click(); },
                   MenuState{{}, [](int16_t) { return CurrentSelection().GravityOn != 0; }});
    // The three directions come through one handler as index 0, 1 or 2, in the order of their
    // rows: X-Y, X-Z, Y-Z.
    SetMenuHandler(QStringLiteral("PersAxisSetMenu"),
                   [](int16_t i) { PersAxisSetMenu_Click(i); });
    SetMenuHandler(QStringLiteral("PartsLevelViewMenu"),
                   [](int16_t) { PartsLevelViewMenu_Click(); },
                   parts::ModeState(QStringLiteral("PartsLevelViewMenu")));
    ConnectPartsCommands();
}

// Registers the mode rules before connecting the items that read their results. Meant to run once
// at start-up, since it adds an owner on each call.
void InstallPartsCommands() {
    QW_UICTL::AddModeMenuOwner(&parts::ModeMenus);
    ConnectEditCommands();
}

} // namespace tessaline::MainWindow
