// Node drags in the tree: a part onto a part, a model onto a part, a shape onto a model; Shift
// at the drop copies. The drag is our own tracking of the tree's mouse events, so nothing waits
// in a platform drag loop and a drop always comes back to the tree.
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"

#include "parts/PartMaterials.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

// Width of the edge band where a drag scrolls the tree, in the twips of the mouse coordinates
// rather than in pixels.
constexpr float kScrollMargin = 500;

// The casts cut toward zero, so a point half a pixel left of the viewport becomes pixel 0.
// OverTree needs the outside to stay outside and therefore floors for itself.
QPoint Pixels(float x, float y) {
    return {static_cast<int>(x / rt::TwipsPerPixel), static_cast<int>(y / rt::TwipsPerPixel)};
}

// Tests the first letter alone, so P0 counts as a target too. Callers check for a null node first.
bool IsDropTarget(const QTreeWidgetItem* n) {
    const QString k = NodeKey(n);
    return k.startsWith(u'P') || k.startsWith(u'M');
}

// Lights, views, walk paths, the root, item nodes and link models stay where they are.
bool Undraggable(const QString& key) {
    // Compared as prefixes: "P0" holds the top part but not P12, and "MP" does not catch a model
    // key, which has a digit after the M. "SH" is absent because shapes can be dragged.
    static const char* const fixed[] = {"LT", "LP", "MP", "WP", "P0", "DP", "FP", "RP",
                                        "TM", "CM", "AM", "IM", "OM", "ST", "SC"};
    for (const char* f : fixed)
        if (key.startsWith(QLatin1String(f)))
            return true;
    return key.startsWith(u'&') || key.isEmpty();
}

bool Confirm(const char* text) {
    return rt::MsgBox(QString::fromUtf8(text), 1) == 1;
}
void Refuse(const char* text) {
    rt::MsgBox(QString::fromUtf8(text), 0);
}

// The parent is fetched before the removal, while the node can still be asked for it. A parent
// left without children gets image 2, except Node(1), which keeps its own.
void RemoveWithParentImage(QTreeWidgetItem* node) {
    QTreeWidgetItem* parent = node->parent();
    LEV_PRT::detail::RemoveNode(node);
    if (parent && parent != Node(1) && parent->childCount() == 0)
        SetNodeImage(parent, 2);
}
} // namespace

// Moves the one drop mark to the node, or clears it for null. The node kept here is also what
// TV_DragDrop takes as its target, so painting and target cannot differ.
void Lev_WindowForm::SetDropHighlight(QTreeWidgetItem* node) {
    // The old node may have been removed from the tree since it was marked, so it is looked up
    // before it is touched.
    if (dropHighlight_ && LEV_PRT::detail::Contains(dropHighlight_))
        dropHighlight_->setBackground(0, QBrush());
    dropHighlight_ = node;
    if (node)
        node->setBackground(0, TV->palette().brush(QPalette::Highlight).color().lighter(170));
}

// Arms a possible drag: keeps the press point in twips, selects and marks the node hit, and
// remembers the selection as DragNode. A press on empty space leaves the selection as it was.
void Lev_WindowForm::TV_MouseDown(int16_t, int16_t, float x, float y) {
    PressX = static_cast<int16_t>(std::lround(x));
    PressY = static_cast<int16_t>(std::lround(y));
    if (QTreeWidgetItem* n = TV->itemAt(Pixels(x, y))) {
        SelectNode(n);
        SetDropHighlight(n);
    }
    MousePressed = -1;
    DragNode = SelectedNode();
}

// Runs in three stages: without the left button it just stops the scroll timer, during a drag it
// turns moves into drag states, and after a press it waits for enough movement to start one.
void Lev_WindowForm::TV_MouseMove(int16_t Button, int16_t, float x, float y) {
    if (Button != 1) {
        if (Timer1->isActive())
            Timer1->stop();
        return;
    }
    if (dragging_) {
        // Leaving the tree is the drag's leave (no target, no scrolling), coming back its enter.
        const bool over = OverTree(x, y);
        // The last argument is 0 for enter, 1 for leave and 2 for a move inside. With the pointer
        // now outside and dragOverTree_ still true it is 1; the next move outside makes no call at
        // all.
        if (over || dragOverTree_)
            TV_DragOver(false, x, y, over == dragOverTree_ ? 2 : over ? 0 : 1);
        dragOverTree_ = over;
        return;
    }
    if (MousePressed != -1)
        return;
    // The distance is taken in pixels, per axis. Passing either limit is enough: with both limits
    // at 4, a move of 5 across and 0 down goes on to the checks below.
    const auto dx = static_cast<int16_t>(std::lround(std::fabs(PressX - x) / rt::TwipsPerPixel));
    const auto dy = static_cast<int16_t>(std::lround(std::fabs(PressY - y) / rt::TwipsPerPixel));
    if (dx <= DragLimitX && dy <= DragLimitY)
        return;
    // Nothing is disarmed when this test fails, so the drag can still start on a later move once
    // the pointer is over a node other than Node(1).
    QTreeWidgetItem* under = TV->itemAt(Pixels(x, y));
    if (!under || under == Node(1) || Undraggable(NodeKey(SelectedNode())))
        return;
    // Must be set before the TV_DragOver call below, which marks targets and runs the edge
    // scrolling while this is -1.
    Parts().TreeNodeDragActive = -1;
    dragging_ = true;
    dragOverTree_ = true;
    // The enter is sent by hand. Because dragOverTree_ is already true, the next move inside the
    // tree is reported as 2 and not as a second enter.
    TV_DragOver(false, x, y, 0);
}

void Lev_WindowForm::TV_MouseUp(int16_t Button, int16_t, float x, float y) {
    // A node let go outside the tree is no drop of the tree's.
    const bool dropping = dragging_ && Button == 1 && OverTree(x, y);
    // Cleared after the drop was decided but before it runs: the drop may ask the user something,
    // and a move arriving meanwhile must not find a drag still in progress.
    dragging_ = dragOverTree_ = false;
    if (dropping)
        TV_DragDrop(false, x, y);
    MousePressed = 0;
    Timer1->stop();
    // However a node drag ends, the panes take drags again.
    Parts().TreeNodeDragActive = 0;
    TV->viewport()->unsetCursor();
    if (Button != 2)
        return;
    // From here on it is the right button's menu. P0 has one in developer mode alone, a model
    // directly under P0 has none, and a bare "LT" key is skipped because a light's key is longer.
    const QString key = NodeKey(SelectedNode());
    const QTreeWidgetItem* parent = SelectedNode() ? SelectedNode()->parent() : nullptr;
    QString popup;
    if (key.startsWith(u'P') && key != QStringLiteral("P0"))
        popup = QStringLiteral("PartsAttri2");
    else if (key == QStringLiteral("P0") && Shell().DeveloperMode)
        popup = QStringLiteral("PartsAttri2");
    else if (key.startsWith(u'M') && !(parent && NodeKey(parent) == QStringLiteral("P0")))
        popup = QStringLiteral("PartsAttri2");
    else if (key.startsWith(QStringLiteral("SH")))
        popup = QStringLiteral("PartsAttri2");
    else if (key.startsWith(QStringLiteral("LT")) && key.size() > 2)
        popup = QStringLiteral("LightPopup");
    if (popup.isEmpty())
        return;
    int32_t shape = key.startsWith(u'S') ? 1 : 0;
    UpdateTreeMenuState(shape);
    if (QMenu* menu = Item(popup).Menu())
        menu->popup(TV->viewport()->mapToGlobal(Pixels(x, y)));
}

// The point comes in viewport coordinates and is mapped to the whole widget, so a pointer over the
// tree's frame or scroll bars still counts as over the tree.
bool Lev_WindowForm::OverTree(float x, float y) const {
    const QPoint at(static_cast<int>(std::floor(x / rt::TwipsPerPixel)),
                    static_cast<int>(std::floor(y / rt::TwipsPerPixel)));
    return TV->rect().contains(TV->viewport()->mapTo(TV, at));
}

// Turns the pointer position into scroll directions of -1, 0 or 1 per axis. State 1, the leave,
// stops the timer even when the point lies in an edge band.
void Lev_WindowForm::TVDragOver(float& x, float& y, int16_t state) {
    const float W = static_cast<float>(TV->width() * rt::TwipsPerPixel);
    const float H = static_cast<float>(TV->height() * rt::TwipsPerPixel);
    const float m = kScrollMargin;
    // The four edges are tested first and need the other axis in its middle range; the corners
    // follow. At x = 200, y = 200 neither axis is in the middle, so the upper left corner gives sy
    // = -1, sx = -1.
    const bool midX = x >= m && x <= W - m, midY = y >= m && y <= H - m;
    int16_t sy = 0, sx = 0;
    if (midX && y < m)
        sy = -1;
    else if (midX && y > H - m)
        sy = 1;
    else if (midY && x < m)
        sx = -1;
    else if (midY && x > W - m)
        sx = 1;
    else if (x > W - m && y < m)
        sy = -1, sx = 1;
    else if (x < m && y < m)
        sy = -1, sx = -1;
    else if (x < m && y > H - m)
        sy = 1, sx = -1;
    else if (x > W - m && y > H - m)
        sy = 1, sx = 1;
    ScrollDirY = sy;
    ScrollDirX = sx;
    if (state != 1 && (sy != 0 || sx != 0))
        Timer1->start();
    else
        Timer1->stop();
}

// Serves both the tree's own node drag and a drag from the palette. State 1 ends early after
// resetting the pointer, so the code behind it sees 0 or 2.
void Lev_WindowForm::TV_DragOver(bool fromPalette, float x, float y, int16_t state) {
    LastDragX = x;
    LastDragY = y;
    QTreeWidgetItem* under = TV->itemAt(Pixels(x, y));
    if (Parts().TreeNodeDragActive == -1) {
        if (under && IsDropTarget(under))
            SetDropHighlight(under);
        TVDragOver(x, y, state);
    }
    if (state == 1) {
        // The dragged item shows no picture once it has left the tree.
        if (fromPalette)
            rt::SetDragIcon(QCursor());
        TV->viewport()->unsetCursor();
        return;
    }
    // A palette item entering the tree: the tree's own pointer for a part, a texture or a
    // colour; any other item keeps the pointer it has.
    const auto& materials = parts::PartMaterialsTable();
    // The function table entry is optional and is tested before the call. Kinds 1 to 3 pick a file
    // by kind - 1, so kind 2 loads DragBMP2.cur; another kind or a failed load leaves the pointer
    // alone.
    if (state == 0 && fromPalette && MousePressed == 0 && materials.PaletteFileType) {
        static const char* const pointers[] = {"DragQWM2.cur", "DragBMP2.cur", "DragCOL2.cur"};
        const int16_t kind = materials.PaletteFileType();
        QCursor cursor;
        if (kind >= 1 && kind <= 3 &&
            QW_MAIN::LoadCursorFile(QString::fromLatin1(pointers[kind - 1]), cursor))
            rt::SetDragIcon(cursor);
    }
    const bool node = !fromPalette && MousePressed == -1;
    if (state == 0 && node) {
        QCursor cursor;
        if (QW_MAIN::LoadCursorFile(QStringLiteral("DragQWM2.cur"), cursor))
            TV->viewport()->setCursor(cursor);
        else
            TV->viewport()->setCursor(Qt::DragMoveCursor);
    }
    // This also clears the mark when a node drag passes over something that takes no drop, so a
    // release there finds no target in TV_DragDrop.
    if ((state == 0 || state == 2) && node)
        SetDropHighlight(under && IsDropTarget(under) ? under : nullptr);
}

// The drop point is not used: the target is the node marked last by SetDropHighlight. The early
// exits reset the drag state themselves because they skip the common end.
void Lev_WindowForm::TV_DragDrop(bool fromPalette, float, float) {
    MousePressed = 0;
    Timer1->stop();
    QTreeWidgetItem* T = dropHighlight_ && LEV_PRT::detail::Contains(dropHighlight_)
                             ? dropHighlight_
                             : nullptr;
    if (!T) {
        SetDropHighlight(nullptr);
        Parts().TreeNodeDragActive = 0;
        return;
    }
    if (fromPalette) {
        DropPaletteTexture();
        return;
    }
    if (!IsDropTarget(T)) {
        SetDropHighlight(nullptr);
        Parts().TreeNodeDragActive = 0;
        return;
    }
    TV->viewport()->unsetCursor();
    Parts().TreeNodeDragActive = 0;
    // The node pressed on is checked against the tree again before use. Equal keys mean a node
    // dropped on itself, which changes nothing.
    QTreeWidgetItem* S = DragNode && LEV_PRT::detail::Contains(DragNode) ? DragNode : nullptr;
    if (!S || NodeKey(T) == NodeKey(S))
        return;
    // The handlers below rely on this selection: Kxb_Paste pastes into the selected node and
    // Kxb_DragCheck compares the part's subtree with it.
    SelectNode(T);
    const bool copy = ShiftDown == -1;
    const QChar t = NodeKey(T).at(0), s = NodeKey(S).at(0);
    // The target is P or M by now, so three of the pairs are refused and three are handled: P onto
    // P, M onto P and S onto M.
    const char* refusal = nullptr;
    if (t == u'M' && s == u'M')
        refusal = copy ? "インスタンスグループをインスタンスグループにはコピーできません"
                       : "インスタンスグループをインスタンスグループには移動できません";
    else if (t == u'M' && s == u'P')
        refusal = copy ? "パーツをインスタンスグループにはコピーできません"
                       : "パーツをインスタンスグループには移動できません";
    else if (t == u'P' && s == u'S')
        refusal = copy ? "形状をパーツにはコピーできません" : "形状をパーツには移動できません";
    if (refusal) {
        Refuse(refusal);
        SelectNode(S);
        SetDropHighlight(S);
    } else if (t == u'P' && s == u'P') {
        DropParts(T, S, copy);
    } else if (t == u'P' && s == u'M') {
        DropModel(T, S, copy);
    } else if (t == u'M' && s == u'S') {
        DropShape(T, S, copy);
    }
    const auto& sel = CurrentSelection();
    ShiftDown = 0;
    // DropParts and DropModel take the level marks away while they move nodes; this puts them back
    // from the current selection.
    MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    RefreshShapeNodes();
    QW_MAIN::RedrawAllViews();
    MarkModified();
}

// A copy goes through the parts buffer and an ordinary paste; a move relinks the part in the
// engine directly and then brings the tree in line.
void Lev_WindowForm::DropParts(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy) {
    if (!Confirm(copy ? "選択パーツをコピーしてもよろしいですか？"
                      : "選択パーツを移動してもよろしいですか？"))
        return;
    // Has to pass before anything is changed: a part put below itself would close its branch into
    // a loop.
    if (Kxb_DragCheck() == 0)
        return;
    int16_t link = 0;
    if (copy) {
        // Sets the buffer kind to 2, which together with the selected target part leads Kxb_Paste
        // into its parts branch. That paste keeps its own undo record.
        Kxb_DragPartsCopy(link);
        Kxb_Paste();
        return;
    }
    const auto& sel = CurrentSelection();
    // Both numbers are read now because the source node is gone by the time the target is
    // refreshed.
    int32_t t = KeyNumber(NodeKey(target)), p = KeyNumber(NodeKey(source));
    if (sel.SelectedPart != -1) {
        Kxi_SelectParts(-1);
        Kxi_SetHandleControlSW(7, 7, 7);
    }
    PRT_ALOC::ClearSelection();
    MarkCurrentLevelNodes(-1, -1);
    Kxi_MoveParts(p, t);
    if (parts::FloorPlanLinkTable().SetNewNWID)
        parts::FloorPlanLinkTable().SetNewNWID(p, 0);
    // DragNode would otherwise keep pointing at the node removed on the next line.
    if (DragNode == source)
        DragNode = nullptr;
    RemoveWithParentImage(source);
    Kxb_AddDir2(t);
}

void Lev_WindowForm::DropModel(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy) {
    int32_t t = KeyNumber(NodeKey(target)), m = KeyNumber(NodeKey(source));
    // Asked first, as every operation is; a part that has a model already is refused then.
    if (!Confirm(copy ? "選択したインスタンスグループをコピーしてもよろしいですか？"
                      : "選択したインスタンスグループを移動してもよろしいですか？"))
        return;
    // A part holds at most one model, and -1 means it has none yet. On refusal the selection and
    // the mark return to the source.
    if (Kxi_GetPartsModelIndex(t) != -1) {
        Refuse(copy ? "コピー先パーツに既にインスタンスグループがあるためコピーできません"
                    : "移動先パーツに既にインスタンスグループがあるため移動できません");
        SelectNode(source);
        SetDropHighlight(source);
        return;
    }
    if (copy) {
        Kxb_DragModelCopy(t, m);
        return;
    }
    MarkCurrentLevelNodes(-1, -1);
    // A move is a copy followed by a divorce from the old part, in that order, so the model is
    // never without a part in between.
    Kxb_DragModelCopy(t, m);
    // The old part's number comes from the tree, so it must be read before RemoveWithParentImage
    // takes the node away.
    int32_t o = source->parent() ? KeyNumber(NodeKey(source->parent())) : -1;
    Kxi_DivorceModel(o);
    if (DragNode == source)
        DragNode = nullptr;
    RemoveWithParentImage(source);
    if (o >= 0)
        Kxb_AddDir2(o);
}

void Lev_WindowForm::DropShape(QTreeWidgetItem* target, QTreeWidgetItem* source, bool copy) {
    if (!Confirm(copy ? "選択した形状をコピーしてもよろしいですか？"
                      : "選択した形状を移動してもよろしいですか？"))
        return;
    const QString sk = NodeKey(source);
    const int32_t q = KeyNumber(NodeKey(target));
    const int32_t s = KeyNumber(sk, 2);
    // A shape key carries both numbers: in "SH3", an underscore, one letter and "12", the shape 3
    // is read from index 2 and the model 12 from two places after the underscore.
    const int underscore = sk.indexOf(u'_');
    const int32_t m = underscore < 0 ? -1 : KeyNumber(sk, underscore + 2);
    if (m < 0 || s < 0)
        return;
    // The drag passes the shape through the engine's buffer but is no copy of the user's: the
    // buffer kind stays, so what was cut or copied last is still what a paste takes.
    if (copy) {
        Kxi_CopyShapeToBuffer(m, s);
        Kxi_PasteShapeFromBuffer(q);
        return;
    }
    ClearTreeSelection(0);
    if (Kxi_CutShapeToBuffer(m, s) >= 0) {
        // A shape the target cannot take goes back where it was rather than being lost.
        if (Kxi_PasteShapeFromBuffer(q) < 0)
            Kxi_PasteShapeFromBuffer(m);
    }
    SelectNode(source);
    RefreshShapeNodes();
    // The refresh may have changed the nodes, so the target is looked up again before it is
    // selected.
    if (LEV_PRT::detail::Contains(target))
        SelectNode(target);
}

// Returns -1 when the drop may go on and 0 when it may not. The engine writes the dragged part's
// directory to the level file, and the target's key is searched for in the list read from it.
int16_t Lev_WindowForm::Kxb_DragCheck() {
    if (!DragNode)
        return 0;
    const int32_t p = KeyNumber(NodeKey(DragNode).mid(1).trimmed(), 0);
    Kxi_PartsDirInfFileOut(p, QFile::encodeName(LevelFilePath()).constData());
    ReadLevelFile();
    const QString target = NodeKey(SelectedNode());
    for (int i = 0; i < List2->count(); ++i) {
        const QString line = List2->item(i)->text();
        const int a = line.indexOf(u'|');
        if (a < 0)
            continue;
        const int b = line.indexOf(u'|', a + 1);
        // The key is the second field: for "a|P5|b" the bars are at 1 and 4, which gives "P5".
        // Without a second bar the rest of the line is taken.
        const QString key = line.mid(a + 1, b < 0 ? -1 : b - a - 1).trimmed();
        if (key == target) {
            Refuse("自分の下に移動/コピーはできません");
            return 0;
        }
    }
    return -1;
}

// Links the existing model to one more part; no shapes are duplicated here. DropModel uses it for
// copies and as the first half of a move.
void Lev_WindowForm::Kxb_DragModelCopy(int32_t& part, int32_t& model) {
    Kxi_AddModel(part, model);
    QTreeWidgetItem* parent = NodeByKey(QStringLiteral("P%1").arg(part));
    if (parent) {
        LEV_PRT::detail::AddNodeUnder(
            parent, QStringLiteral("M%1_%2").arg(model).arg(Parts().ModelNodeCount++),
            LEV_PRT::detail::ModelName(model), 4);
        if (NodeKey(parent) != QStringLiteral("P0"))
            SetNodeImage(parent, 3);
    }
    int32_t shape = 0;
    UpdateTreeMenuState(shape);
}

void Lev_WindowForm::Kxb_DragPartsCopy(int16_t& link) {
    if (!DragNode)
        return;
    const auto& sel = CurrentSelection();
    const int32_t p = KeyNumber(NodeKey(DragNode));
    // Taken by value, because sel refers to the live selection and the SelectPart below changes
    // it. The old part is selected again at the end.
    const int32_t kept = sel.SelectedPart;
    SelectPart(p);
    PRT_ALOC::BeginPasteStep(0, p, -1, -1);
    Kxi_CopyPartsToBuffer(p, link);
    SetBufferKind(2);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    SelectPart(kept);
}

} // namespace tessaline
