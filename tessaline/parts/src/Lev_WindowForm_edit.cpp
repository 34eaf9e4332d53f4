// The tree's clipboard and delete: cut, copy and paste on the engine's single buffer, and the
// removal of parts, shapes, textures and walk paths from their nodes.
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/PartLights.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QComboBox>
#include <QTreeWidget>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

// The engine's current part is set on each call, but the views are initialised and fitted to the
// whole only when that call returns 0.
void ResetViewsWhenAsked(int32_t level) {
    if (Kxi_SetCurrentParts(level) == 0) {
        Kxi_ViewInitialize();
        Kxi_ViewWholeOrthogonal(1);
        Kxi_ViewWholePerspective(1, 0, 1.0f);
    }
}

// True when p lies above the current level: the climb from the level's parent reaches p.
bool IsAncestorOfLevel(int32_t p) {
    // The climb starts at the parent, so the level itself is not its own ancestor. With level 7
    // under 3 under 0, the parts 3 and 0 give true and 7 gives false. The guard ends the loop
    // after 2^20 steps should the parents form a ring.
    int32_t q = CurrentSelection().LevelPart;
    for (int guard = 0; q != 0 && q != -1 && guard < 1 << 20; ++guard) {
        q = Kxi_GetParentPartsIndex(q);
        if (q == p)
            return true;
    }
    return false;
}

void RefreshLayers() {
    QW_UICTL::RefreshLayerCombo();
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LevelPart);
    MainWindow::Mai_PartsLayerListToMenu();
}

// Takes the flag by value so that callers here can pass a plain 0 or 1.
void UpdateMenus(int32_t shapeFlag) {
    UpdateTreeMenuState(shapeFlag);
}

// "ST" + texture number (one digit) + the shape node's key.
bool ReadTextureKey(const QString& key, int& k, int32_t& m, int32_t& s) {
    // "ST2SH5", an underscore, one letter and "9" gives k = 2, s = 5 and m = 9. Six characters are
    // the least that hold a digit after "SH"; a key without an underscore is turned down because
    // it names no model.
    if (key.size() < 6 || !key.at(2).isDigit() || !key.mid(3).startsWith(QStringLiteral("SH")))
        return false;
    k = key.at(2).digitValue();
    s = KeyNumber(key, 5);
    const int underscore = key.indexOf(u'_');
    if (underscore < 0)
        return false;
    m = KeyNumber(key, underscore + 2);
    return s >= 0 && m >= 0;
}
} // namespace

// Fills the buffer from a shape node (kind 4) or a part node (kind 2). The link flag reaches the
// parts copy alone, and the buffer kind set here decides which branch a later Kxb_Paste takes.
void Lev_WindowForm::Kxb_copy(int16_t& link) {
    const int16_t kind = SelectedNodeKind();
    if (kind == 4) {
        const int32_t m = GetSelectedNodeIndex(), s = GetSelectedShapeNumber();
        PRT_ALOC::BeginPasteStep(1, -1, m, s);
        Kxi_CopyShapeToBuffer(m, s);
        SetBufferKind(1);
        UpdateMenus(1);
    } else if (kind == 2) {
        const int32_t p = GetSelectedNodeIndex();
        PRT_ALOC::BeginPasteStep(1, p, -1, -1);
        Kxi_CopyPartsToBuffer(p, link);
        SetBufferKind(2);
        UpdateMenus(0);
    }
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

// The common tree and level work after a cut or a delete. The caller passes p, L and ancestor
// because they have to be worked out while the part is still in place.
void Lev_WindowForm::AfterPartsRemoved(int32_t p, int32_t L, bool ancestor, bool refreshLayers) {
    const auto& sel = CurrentSelection();
    if (ancestor)
        MainWindow::Mai_DispSelectLevel(L, 0);
    // A cut lists the levels again at once; a delete does it after the buffer kind is set.
    if (refreshLayers)
        RefreshLayers();
    MarkCurrentLevelNodes(-1, -1);
    QTreeWidgetItem* node = SelectedNode();
    // The parent is needed after the node is gone, for its image and as the new selection.
    QTreeWidgetItem* parent = node ? node->parent() : nullptr;
    if (node) {
        // The mark is dropped without repainting, since its node is about to be removed or has
        // already left the tree.
        if (dropHighlight_ == node || (dropHighlight_ && !LEV_PRT::detail::Contains(dropHighlight_)))
            dropHighlight_ = nullptr;
        LEV_PRT::detail::RemoveNode(node);
        if (parent && parent != Node(1) && parent->childCount() == 0)
            SetNodeImage(parent, 2);
    }
    // The removed part was itself the current level, so the level moves to L and the selection to
    // the parent node. A removed part further up is the ancestor case above.
    if (p == sel.LevelPart) {
        ResetViewsWhenAsked(L);
        SetLevelPart(L);
        if (parent) {
            SelectNode(parent);
            SetDropHighlight(parent);
        }
    }
    // Tested after the level may have changed, so the move-up entries are enabled according to the
    // new level; at level 0 there is nothing above.
    if (sel.LevelPart != 0)
        for (int16_t i : {0, 1})
            MainWindow::Menu(QStringLiteral("MoveUpMenu"), i).SetEnabled(true);
}

// Cuts a shape or a part; P0 cannot be cut. For other nodes the record is opened and closed with
// nothing done in between.
void Lev_WindowForm::Kxb_Cut() {
    const auto& sel = CurrentSelection();
    Undo().BeginRecording(5, QStringLiteral("切り取り"), QStringLiteral("Lev_WindowForm.Kxb_Cut"));
    const int16_t kind = SelectedNodeKind();
    if (kind == 4) {
        ClearNodeHighlight();
        // Both numbers come from the selected node, so they are read before ClearTreeSelection.
        const int32_t m = GetSelectedNodeIndex(), s = GetSelectedShapeNumber();
        ClearTreeSelection(0);
        PRT_ALOC::BeginPasteStep(0, -1, m, s);
        Kxi_CutShapeToBuffer(m, s);
        UpdateMenus(1);
        // Keeps the model current but no shape in it, as the shape numbers of that model may no
        // longer fit after the cut.
        SelectShape(sel.ShapeModel, -1);
        RefreshShapeNodes();
        SetBufferKind(1);
    } else if (kind == 2 && NodeKey(SelectedNode()) != QStringLiteral("P0")) {
        ClearNodeHighlight();
        if (sel.SelectedPart != -1) {
            Kxi_SelectParts(-1);
            Kxi_SetHandleControlSW(7, 7, 7);
        }
        int32_t p = GetSelectedNodeIndex();
        SelectPart(p);
        const int32_t L = GetSelectedNodeLevel();
        // Must be asked before the cut: IsAncestorOfLevel climbs through the engine's parents, and
        // a part already taken out would not be met in the expected place.
        const bool ancestor = IsAncestorOfLevel(p);
        Kxi_SelectParts(-1);
        Kxi_SetHandleControlSW(7, 7, 7);
        PRT_ALOC::BeginPasteStep(0, p, -1, -1);
        Kxi_CutPartsToBuffer(p);
        if (parts::PartLightsTable().DeletePartsLights)
            parts::PartLightsTable().DeletePartsLights(p);
        AfterPartsRemoved(p, L, ancestor, true);
        PRT_ALOC::ClearSelection();
        SetBufferKind(2);
        UpdateMenus(0);
        MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    }
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
    MainWindow::UpdateReCalcWireFlag();
}

// Chooses by buffer kind and node kind: a shape goes onto a part or a shape node, a part onto a
// part node. Other pairs cancel the undo record but still redraw.
void Lev_WindowForm::Kxb_Paste() {
    const auto& sel = CurrentSelection();
    Undo().BeginRecording(4, QStringLiteral("貼り付け"), QStringLiteral("Lev_WindowForm.Kxb_Paste"));
    const int16_t kind = SelectedNodeKind();
    const QString key = NodeKey(SelectedNode());
    // Asks for "SH" as well as kind 4, so that another node reported as kind 4 is not taken for a
    // shape.
    const bool shapeNode = kind == 4 && key.startsWith(QStringLiteral("SH"));
    if (sel.BufferKind == 1 && (shapeNode || kind == 2)) {
        // An empty buffer pastes nothing: the record goes, so no empty step is left to undo.
        if (Kxi_CheckShapeBuffer() != 1) {
            Undo().CancelRecording();
            return;
        }
        // The target is a part in both cases: a part node gives its own number, a shape node the
        // part it belongs to.
        int32_t t = shapeNode ? GetSelectedNodeLevel() : GetSelectedNodeIndex();
        if (sel.SelectedPart != -1 || (sel.ShapeModel != -1 && sel.ShapeNumber != -1))
            PRT_ALOC::ClearSelection();
        // Shapes live in models, so a part without one gets an empty model first.
        // ShapeModelExisted records which case it was: 0 for a model made here, 1 for one that was
        // there.
        int32_t m = Kxi_GetPartsModelIndex(t);
        if (m == -1) {
            m = Kxi_CreateModel();
            Kxi_AddModel(t, m);
            Parts().ShapeModelExisted = 0;
        } else {
            Parts().ShapeModelExisted = 1;
        }
        SelectShape(m, sel.ShapeNumber);
        const int32_t s = Kxi_PasteShapeFromBuffer(m);
        SelectShape(m, s);
        PRT_ALOC::ApplyPasteStep(-1, m, s);
        AddNewShapeNode(t);
        UpdateMenus(0);
        SetNewShape(0);
        ClearShapeSelection();
        Undo().EndRecording();
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    } else if (sel.BufferKind != 1 && kind == 2) {
        if (Kxi_CheckPartsBuffer() != 1) {
            Undo().CancelRecording();
            return;
        }
        const int32_t t = GetSelectedNodeIndex();
        // Pasted into the current level, the new part ends up selected with its handles shown.
        // Pasted into another part, it is selected just while it is settled and given its node.
        const bool intoLevel = t == sel.LevelPart;
        int32_t kept = -1;
        if (intoLevel)
            PRT_ALOC::ClearSelection();
        else
            kept = sel.SelectedPart;
        int32_t n = Kxi_PastePartsFromBuffer(t);
        SelectPart(n);
        PRT_ALOC::SettlePastedPart(n);
        Kxb_AddDir(n);
        Undo().EndRecording();
        if (intoLevel) {
            Kxi_SelectParts(n);
            QW_MAIN::SetPartHandles(n);
            QW_UICTL::SetCommandMode(CommandMode::PartSelected);
        } else {
            SelectPart(kept);
            PRT_ALOC::ClearSelection();
            QW_UICTL::SetCommandMode(Shell().CommandMode);
        }
        MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
        RefreshLayers();
        UpdateMenus(0);
    } else {
        Undo().CancelRecording();
    }
    QW_MAIN::RedrawAllViews();
    MainWindow::UpdateReCalcWireFlag();
}

// P0 answers with its own key, so a caller still gets a part at the top. Without a selection or a
// parent the result is empty.
QString Lev_WindowForm::Kxb_GetParentPartsKey() {
    QTreeWidgetItem* n = SelectedNode();
    if (!n)
        return {};
    if (NodeKey(n) == QStringLiteral("P0"))
        return NodeKey(n);
    return n->parent() ? NodeKey(n->parent()) : QString();
}

// Takes the part out with Kxi_HideParts, where a cut uses Kxi_CutPartsToBuffer, and shares
// AfterPartsRemoved with it. The undo record belongs to DeleteMenu_Click.
void Lev_WindowForm::DeleteSelectedParts() {
    const auto& sel = CurrentSelection();
    PRT_ALOC::ClearSelection();
    int32_t p = GetSelectedNodeIndex();
    const int32_t L = GetSelectedNodeLevel();
    const bool ancestor = IsAncestorOfLevel(p);
    const int32_t m = Kxi_GetPartsModelIndex(p);
    // When a model is shared and p is the first of its parents, the node text of the second parent
    // is refreshed. With parents p and 8, that is part 8. It is done before the part is hidden,
    // while both entries can still be read.
    if (m != -1 && Kxi_GetParentPartsNum(m) > 1 && Kxi_GetModelParentPartsIndex(m, 0) == p)
        RefreshModelNodeText(Kxi_GetModelParentPartsIndex(m, 1));
    Kxi_SelectParts(-1);
    Kxi_SetHandleControlSW(7, 7, 7);
    Kxi_HideParts(p);
    if (parts::PartLightsTable().DeletePartsLights)
        parts::PartLightsTable().DeletePartsLights(p);
    AfterPartsRemoved(p, L, ancestor, false);
    SetBufferKind(2);
    RefreshLayers();
    UpdateMenus(0);
    SelectPart(-1);
    MarkCurrentLevelNodes(sel.LevelPart, -1);
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
    MainWindow::UpdateReCalcWireFlag();
}

void Lev_WindowForm::PartsCut_Click() {
    Kxb_Cut();
    MarkModified();
}
void Lev_WindowForm::Copy_Click() {
    int16_t link = 0;
    Kxb_copy(link);
}
void Lev_WindowForm::LInkCopy_Click() {
    // The link flag is the whole difference from Copy_Click, and it has an effect on parts only,
    // as Kxb_copy ignores it for shapes.
    int16_t link = 1;
    Kxb_copy(link);
}
void Lev_WindowForm::Paste_Click() {
    Kxb_Paste();
    // Kxb_Paste does not mark the document as modified itself; its callers do, here and at the end
    // of TV_DragDrop.
    MarkModified();
}

// The key's prefix picks what is deleted: a part, a shape, a texture or a walk path. P0 matches
// none of the branches and stays.
void Lev_WindowForm::DeleteMenu_Click() {
    const auto& sel = CurrentSelection();
    Undo().BeginRecording(15, QStringLiteral("削除"),
                          QStringLiteral("削除:Lev_WindowForm.DeleteMenu_Click"));
    QTreeWidgetItem* node = SelectedNode();
    const QString key = NodeKey(node);
    if (key.startsWith(u'P') && key != QStringLiteral("P0")) {
        DeleteSelectedParts();
    } else if (key.startsWith(QStringLiteral("SH"))) {
        const int32_t m = GetSelectedNodeIndex(), s = GetSelectedShapeNumber();
        bool renumbered = false;
        if (sel.ShapeModel == m && sel.ShapeNumber != -1) {
            // Shapes behind the deleted one move down by one. With shape 5 selected, deleting 5
            // clears the selection, deleting 2 makes it 4, and deleting 7 leaves it at 5.
            if (sel.ShapeNumber == s)
                PRT_ALOC::ClearSelection();
            else if (sel.ShapeNumber > s) {
                SelectShape(sel.ShapeModel, sel.ShapeNumber - 1);
                renumbered = true;
            }
        }
        Kxi_DeleteShape(m, s);
        // The engine keeps its selection by number too: it follows the shape to its new one, so
        // the panes mark and the handles move the shape still selected.
        if (renumbered)
            Kxi_SelectShape(m, sel.ShapeNumber);
        SetBufferKind(1);
        MarkModified();
    } else if (key.startsWith(QStringLiteral("ST"))) {
        int k = 0;
        int32_t m = -1, s = -1;
        if (ReadTextureKey(key, k, m, s)) {
            // Number 0 is the texture of the shape as a whole. Higher numbers are primitive
            // textures, counted from 0 in the engine, so k = 3 removes number 2 and its node.
            if (k == 0) {
                Kxi_RemoveShapeTexture(m, s);
                Kxi_BackupShapeTexture(m, s);
            } else {
                Kxi_RemovePrimitiveTexture(m, s, k - 1);
                LEV_PRT::detail::RemoveNode(node);
            }
        }
    } else if (key.startsWith(QStringLiteral("WP")) && key.size() > 2) {
        MarkModified();
        const int32_t w = KeyNumber(key, 2);
        if (auto* main = MainWindowForm::InstanceIfLoaded(); main && main->WalkNameCombo) {
            // The walk path's combo entry is found by the number stored as its data, not by its
            // text or position. The main form may not be loaded, and then just the engine and the
            // tree are updated.
            const int i = main->WalkNameCombo->findData(w);
            if (i >= 0)
                main->WalkNameCombo->removeItem(i);
        }
        Kxi_DeleteLead(w);
        LEV_PRT::detail::RemoveNode(node);
    }
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    RefreshShapeNodes();
    UpdateMenus(0);
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline
