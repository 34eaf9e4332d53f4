// The panes' context menu: built for what is selected and for what lies under the pointer (a
// room of the floor plan, a part with motions), and the command of the item chosen.
#include "view/MainWindow_mouse.h"

#include "animation/MainWindow_timeline.h"
#include "parts/CommandForm_partids.h"
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_align.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/ContextMenu.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "view/qw_main_lookto.h"

#include <qtforms/MenuItem.h>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
// A menu that does not exist counts as disabled; HasMenu is tested first so that Menu is not asked
// for a missing entry.
bool MenuEnabled(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Enabled();
}

// What the pointer hit when the menu was opened. -1 means no hit, and 0 is a valid index, so tests
// against these fields use >= 0.
struct UnderPointer {
    int16_t pane = 3;
    float x = 0, y = 0;
    int32_t room = -1, roomId = -1, actionPart = -1;
    bool roomView = false;
};

// Works from the last recorded pointer position in View(), so LastX and LastY must already hold
// the click that opens the menu.
UnderPointer Probe(int16_t pane) {
    UnderPointer u;
    u.pane = pane;
    u.x = View().LastX;
    u.y = View().LastY;
    int32_t room = -1;
    if (QW_MAIN::PickWorkPartAt(pane, u.x, u.y, room) != 0 && room >= 0) {
        u.room = room;
        int32_t id = -1;
        // A room without a stored view keeps its index but leaves roomView false: the menu then
        // offers 771 (enlarge) but not 772 (enter).
        if (CommandForm::GetNWizID(room, id) && clsVidiviViews::Contains(id)) {
            u.roomId = id;
            u.roomView = true;
        }
    }
    int32_t part = -1;
    // The part pick takes whole pixels, rounded to nearest with halves away from zero: 10.5
    // becomes 11. The room pick above takes the unrounded floats.
    if (ActionView::PickActionParts(pane, int32_t(std::lround(u.x)), int32_t(std::lround(u.y)),
                                    part) != 0)
        u.actionPart = part;
    return u;
}

// The view items every menu kind shares: view whole, look here, the room under the pointer.
// The quarter turns, between separators; a locked object does not turn.
void AddRotateItems(ContextMenu& m, bool locked) {
    m.AddSeparator();
    m.AddItem(268, QStringLiteral("右90度回転(&R)"), !locked, false);
    m.AddItem(269, QStringLiteral("左90度回転(&L)"), !locked, false);
    m.AddSeparator();
}

void AddViewItems(ContextMenu& m, const UnderPointer& u) {
    // The values in braces travel with the item. PopupMenu1_Selected reads them back by position,
    // pane first, so their order must match the param() calls there.
    m.AddItemEx(769, QStringLiteral("全体を表示(&W)"), true, false, {u.pane});
    // The point is stored now, because the pointer moves on to reach the item before the command
    // runs.
    m.AddItemEx(770, QStringLiteral("ここに視線を移動(&V)"), true, false, {u.pane, u.x, u.y});
    if (u.room >= 0)
        m.AddItemEx(771, QStringLiteral("この部屋を画面いっぱいに拡大する(&B)"), true, false,
                    {u.pane, u.room});
    // Passes the room's id, not its index as 771 does, since EnterRoom looks the view up by id.
    if (u.roomView)
        m.AddItemEx(772, QStringLiteral("この部屋の中に入る(&I)"), true, false,
                    {u.pane, u.roomId});
}

const QString kOpenClose = QStringLiteral("建具を開閉する(動作途中で止める)(&K)...");

void AddMotionItem(ContextMenu& m, const UnderPointer& u) {
    // Leaving before the separator is added keeps a menu without a movable part from getting an
    // empty group.
    if (u.actionPart < 0)
        return;
    m.AddSeparator();
    m.AddItemEx(271, kOpenClose, true, false, {u.pane, u.actionPart});
}

void AddAlignItems(ContextMenu& m) {
    // The padding indents the other five labels so that they read as continuations of the first,
    // which alone carries the full text and the access key.
    const QString pad(34, QLatin1Char(' '));
    // Ids 513 to 518 must stay consecutive and in this order: the handler subtracts 513 to get the
    // direction number.
    m.AddItem(513, QStringLiteral("壁や他の物に沿わせる(&O)－奥へ(Ｙ軸＋)"), true, false);
    m.AddItem(514, pad + QStringLiteral("手前へ(Ｙ軸－)"), true, false);
    m.AddItem(515, pad + QStringLiteral("右へ(Ｘ軸＋)"), true, false);
    m.AddItem(516, pad + QStringLiteral("左へ(Ｘ軸－)"), true, false);
    m.AddItem(517, pad + QStringLiteral("上へ(Ｚ軸＋)"), true, false);
    m.AddItem(518, pad + QStringLiteral("下へ(Ｚ軸－)"), true, false);
}

void BuildNothingSelected(ContextMenu& m, const UnderPointer& u) {
    m.AddItem(260, QStringLiteral("貼り付け(&P)"), MenuEnabled("PasteMenu"), false);
    m.AddSeparator();
    AddViewItems(m, u);
    AddMotionItem(m, u);
}

void BuildPart(ContextMenu& m, const UnderPointer& u) {
    // Any non-zero lock value disables the quarter turns, while the tick on item 267 needs exactly
    // 1.
    const bool locked = PRT_ALOC::IsPartsLocked() != 0;
    m.AddItem(257, QStringLiteral("切り取り(&X)"), true, false);
    m.AddItem(258, QStringLiteral("コピー(&C)"), true, false);
    m.AddItem(259, QStringLiteral("リンクコピー(&D)"), true, false);
    m.AddItem(260, QStringLiteral("貼り付け(&P)"), MenuEnabled("PasteMenu"), false);
    m.AddItem(261, QStringLiteral("削除(&A)"), true, false);
    AddRotateItems(m, locked);
    AddViewItems(m, u);
    m.AddSeparator();
    m.AddItem(262, QStringLiteral("プロパティ(&E)..."), true, false);
    m.AddItem(263, QStringLiteral("テクスチャ設定(&T)..."), MenuEnabled("EditAttributeSubMenu", 1),
              false);
    m.AddItem(264, QStringLiteral("色設定(&M)..."), MenuEnabled("EditAttributeSubMenu", 2), false);
    // Available only while the current level is part 0.
    m.AddItem(270, QStringLiteral("パーツの光源設定(&P)..."), CurrentSelection().LevelPart == 0,
              false);
    m.AddItem(272, QStringLiteral("映り込み設定(&R)..."), MenuEnabled("EditAttributeSubMenu", 4),
              false);
    m.AddItem(265, QStringLiteral("パーツ配置基準点設定") + QStringLiteral("(&G)..."), true, false);
    m.AddItem(266, QStringLiteral("動作設定(&N)..."), true, false);
    // Unlike AddMotionItem, the part menu keeps this item in place and greys it out when no part
    // with motions is hit, so the -1 stored then cannot be chosen.
    m.AddItemEx(271, kOpenClose, u.actionPart >= 0, false, {u.pane, u.actionPart});
    m.AddItem(267, QStringLiteral("ロック(&L)"), true, PRT_ALOC::IsPartsLocked() == 1);
    m.AddSeparator();
    m.AddItem(773, QStringLiteral("このパーツ階層へ移る") + QStringLiteral("(&K)"), true, false);
    m.AddSeparator();
    AddAlignItems(m);
    m.AddSeparator();
    m.AddItem(1281, QStringLiteral("お気に入りに登録(&R)..."), true, false);
}

// Shares its command ids with the part menu. The handler is not told which menu was shown, so the
// called commands depend on the selection still being the same.
void BuildShape(ContextMenu& m, const UnderPointer& u) {
    const bool locked = MDL_MAIN::IsCurrentShapeLocked();
    m.AddItem(257, QStringLiteral("切り取り(&X)"), true, false);
    m.AddItem(258, QStringLiteral("コピー(&C)"), true, false);
    m.AddItem(260, QStringLiteral("貼り付け(&P)"), MenuEnabled("PasteMenu"), false);
    m.AddItem(261, QStringLiteral("削除(&A)"), true, false);
    AddRotateItems(m, locked);
    AddViewItems(m, u);
    AddMotionItem(m, u);
    m.AddSeparator();
    m.AddItem(262, QStringLiteral("プロパティ(&E)..."), true, false);
    m.AddItem(263, QStringLiteral("テクスチャ設定(&T)..."), true, false);
    m.AddItem(264, QStringLiteral("色設定(&M)..."), true, false);
    m.AddItem(267, QStringLiteral("ロック(&L)"), true, locked);
    m.AddSeparator();
    AddAlignItems(m);
}

// Command 772: the camera goes to the room's view from the floor-plan program.
void EnterRoom(int32_t id) {
    float eye[3] = {}, dir[3] = {}, fovy = 0, bank = 0, dist = 0;
    QString name;
    // Returning before BeginRecording means a failed lookup leaves no open undo record; nothing
    // between Begin and End may return early.
    if (!clsVidiviViews::GetViewById(id, eye, dir, fovy, bank, dist, name))
        return;
    Undo().BeginRecording(6, QStringLiteral("視点変更"), QStringLiteral("PopupMenu1_Selected"));
    QW_UTIL::Vector3D e{eye[0], eye[1], eye[2]}, d{dir[0], dir[1], dir[2]};
    // Converts e in place, so it has to run before the view is set from it.
    QW_MAIN::ToCurrentPartCoords(e);
    QW_UTIL::SetViewByDirection(0, 0, e, d, fovy, bank, dist, "現在の視点");
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    // The roof and wall modes are set after the view's undo record is closed, and the redraw comes
    // last to show camera and modes together.
    PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
    WallDispModeSelect_CB(0, -1);
    QW_MAIN::RedrawAllViews();
}
} // namespace

// A selected shape wins over a selected part. With only part 12 selected, Idle gives 2, but
// ShapeDrawing ignores parts and gives 1.
int16_t PopupMenuKind() {
    const auto& s = CurrentSelection();
    if (Shell().CommandMode == CommandMode::ShapeDrawing)
        return s.HasShape() ? 4 : 1;
    if (Shell().CommandMode == CommandMode::Idle)
        return s.HasShape() ? 4 : s.SelectedPart != -1 ? 2 : 1;
    return ModeNumber(Shell().CommandMode);
}

void Mai_PopupMenu(int16_t pane) {
    ContextMenu& m = PopupMenu1();
    // The menu object is reused, so old items go first; a kind outside 1 to 5 then leaves it empty
    // and unshown.
    m.ClearItems();
    const int16_t kind = PopupMenuKind();
    if (kind < 1 || kind > 5)
        return;
    const UnderPointer u = Probe(pane);
    // Kind 1 has no selection, 2 and 3 take the part menu, 4 and 5 the shape menu.
    if (kind == 1)
        BuildNothingSelected(m, u);
    else if (kind <= 3)
        BuildPart(m, u);
    else
        BuildShape(m, u);
    m.AddSeparator();
    m.AddItem(1, QStringLiteral("このメニューを閉じる") + QStringLiteral("(&Z)"), true, false);
    if (MainWindowForm::IsLoaded())
        m.Popup(&MainWindowForm::Instance(), 0);
}

// idCommand chooses the action; nIndex serves only to find the values stored with the chosen item.
void PopupMenu1_Selected(int32_t nIndex, int32_t idCommand) {
    ContextMenu& menu = PopupMenu1();
    auto param = [&](int ordinal) { return menu.Parameter(nIndex, ordinal); };
    // Meaningful only for items added with AddItemEx; 271, 769, 770 and 771 use it.
    const auto pane = static_cast<int16_t>(param(0).toInt());
    switch (idCommand) {
    case 257: CutMenu_Click(); break;
    case 258: CopyMenu_Click(0); break;
    case 259: CopyMenu_Click(1); break;
    case 260: PasteMenu_Click(); break;
    case 261: DeleteMenu_Click(); break;
    case 262: StartAllocateSelection(); break;
    case 263:
        // The editor is reached through a request table; with no function registered the command
        // does nothing.
        if (const auto edit = view::PaletteRequestsTable().EditSelectionTexture)
            edit();
        break;
    case 264:
        if (const auto edit = view::PaletteRequestsTable().EditSelectionColor)
            edit();
        break;
    case 265: EditPartsBasePoint(0); break;
    case 266: ModelActionMenu_Click(); break;
    case 267: LockMenu_Click(); break;
    case 268: Rotate90Menu_CB(0); break;
    case 269: Rotate90Menu_CB(1); break;
    case 270: EditPartsLight(); break;
    case 271: {
        int16_t result = 0;
        ShowActionView(pane, param(1).toInt(), result);
        break;
    }
    case 272: EditAttributeSubMenu_Click(4); break;
    case 513: case 514: case 515: case 516: case 517: case 518:
        // For example, 516 (left) becomes direction 3.
        AlignModelToMenu_Click(int16_t(idCommand - 513));
        break;
    // Pane 3 maps to 1 and the other panes to 2; -1 asks for the whole, where 771 passes a room
    // index.
    case 769: ViewWholePart(pane == 3 ? 1 : 2, -1); break;
    case 770: QW_MAIN::Mai_LookTo(pane, param(1).toFloat(), param(2).toFloat()); break;
    case 771: ViewWholePart(pane == 3 ? 1 : 2, param(1).toInt()); break;
    case 772: EnterRoom(param(1).toInt()); break;
    case 773: MoveDownMenu_Click(); break;
    case 1281: RunMenuCommand(QStringLiteral("CopyToUserPartsMenu")); break;
    default:
        // Maps 1025 to 1035 onto 0 to 10, so 1030 calls with 5. The closing item's id 1 also lands
        // in this default branch and does nothing.
        if (idCommand >= 1025 && idCommand <= 1035 && view::ShapeRequestsTable().ModelCreate_Click)
            view::ShapeRequestsTable().ModelCreate_Click(int16_t(idCommand - 1025));
        break;
    }
}

} // namespace tessaline::MainWindow
