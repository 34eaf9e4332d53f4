// The parts tree between two full fills: the current-level and selection marks, lookups of the
// selected node, the refreshes and removals after the model changed elsewhere, and the merge of
// a fresh listing.
#include "LevTree.h"

#include "parts/PartServices.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>

#include <QListWidget>
#include <QTreeWidget>

namespace tessaline::LEV_PRT {

using namespace detail;

namespace {
bool IsPartKey(const QString& k) {
    return k.startsWith(u'P');
}

// The reverse of Node: a 1-based index, or -1 when the node is not in the store.
int16_t IndexOf(const QTreeWidgetItem* node) {
    for (int16_t i = 1; i <= NodeCount(); ++i)
        if (Node(i) == node)
            return i;
    return -1;
}

// The digits between `prefix` and the first "_".
int32_t NumberBeforeUnderscore(const QString& key, int prefix) {
    return KeyNumber(key.left(key.indexOf(u'_')), prefix);
}

// An unknown key changes nothing; the menu state is brought up to date only after a real removal.
void RemoveKeyed(const QString& key) {
    if (QTreeWidgetItem* n = NodeByKey(key)) {
        RemoveNode(n);
        int32_t shape = 0;
        UpdateTreeMenuState(shape);
    }
}
} // namespace

// `kind` 0 looks for a part and 1 for a model; the first match in order of adding wins. Link rows
// start with "&" and are not found. The index holds until the next removal.
int16_t FindPartsNode(int16_t kind, int32_t number) {
    for (int16_t i = 1; i <= NodeCount(); ++i) {
        const QString k = NodeKey(Node(i));
        if (kind == 0 && IsPartKey(k) && KeyNumber(k) == number)
            return i;
        if (kind == 1 && k.startsWith(u'M') && NumberBeforeUnderscore(k, 1) == number)
            return i;
    }
    return -1;
}

// Matches the number in the shape's key and the model number of its parent: "SH2_M12_3" under
// "M12_3" is shape 2 of model 12.
int16_t FindShapeNode(int32_t model, int32_t shape) {
    for (int16_t i = 1; i <= NodeCount(); ++i) {
        const QTreeWidgetItem* n = Node(i);
        const QString k = NodeKey(n);
        if (!k.startsWith(QStringLiteral("SH")) || NumberBeforeUnderscore(k, 2) != shape)
            continue;
        const QString parent = NodeKey(n->parent());
        if (parent.startsWith(u'M') && NumberBeforeUnderscore(parent, 1) == model)
            return i;
    }
    return -1;
}

int16_t IsListingNodeAbsent(const QString& parentKey, const QString& key) {
    // The node store keeps the part and model nodes by the key a listing names them with, so a
    // merge of thousands of lines does not walk the whole tree for every line; node 1, the
    // tree's first node, is not looked at.
    for (const QTreeWidgetItem* n : ListedNodes(key))
        if (n != Node(1) && NodeKey(n->parent()) == parentKey)
            return 0;
    return -1;
}

// Gives 0 for the same part, -1 for a direct child and 1 for anything else, so a grandchild also
// gives 1.
int16_t GetChildRelation(int32_t part, int32_t other) {
    if (other == part)
        return 0;
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        if (Kxi_GetChildPartsIndex(part, i) == other)
            return -1;
    return 1;
}

// Finds the part that holds the selected node. For "SH2_M12_3" it steps over the model to "P5" and
// gives 5; for "TM12_3" the parent is the model, so the last step reaches "P5" as well. The root
// and an empty selection both give 0.
int32_t GetSelectedNodeLevel() {
    const QTreeWidgetItem* n = SelectedNode();
    if (!n)
        return 0;
    if (NodeKey(n) == QStringLiteral("P0"))
        return 0;
    const QTreeWidgetItem* p = n->parent();
    if (NodeKey(n).startsWith(u'S') && p)
        p = p->parent();
    if (!p)
        return 0;
    if (NodeKey(p).startsWith(u'P'))
        return KeyNumber(NodeKey(p));
    p = p->parent();
    return p ? KeyNumber(NodeKey(p)) : 0;
}

int32_t GetSelectedNodeIndex() {
    const QString k = NodeKey(SelectedNode());
    if (k.startsWith(u'P'))
        return KeyNumber(k);
    if (k.startsWith(u'M'))
        return NumberBeforeUnderscore(k, 1);
    if (k.startsWith(u'S')) {
        // In "SH2_M12_3" the model number follows "_M", giving 12. The number right after "SH" is
        // the shape's.
        const int at = k.indexOf(QStringLiteral("_M"));
        if (at < 0)
            return 0;
        const QString rest = k.mid(at + 2);
        return KeyNumber(rest.left(rest.indexOf(u'_')), 0);
    }
    // These are the letters that AddPartItems and AddModelItems put before a node key, so the
    // number starts at 2: "DP5" gives 5. Light, view and path rows fall through to 0.
    if (!k.isEmpty() && QStringLiteral("DFRTCAIO").contains(k[0]))
        return KeyNumber(k, 2);
    return 0;
}

int32_t GetSelectedShapeNumber() {
    const QString k = NodeKey(SelectedNode());
    if (!k.startsWith(QStringLiteral("SH")))
        return -1;
    return NumberBeforeUnderscore(k, 2);
}

// Resets the old level node, then marks the new level and the selected part in one walk. Passing
// -1 twice just removes the level mark. The old selection mark is not touched here;
// ClearNodeHighlight resets it.
void MarkCurrentLevelNodes(int32_t level, int32_t part) {
    // The remembered node is looked up in the store before it is read, as it may have gone since.
    if (Contains(Parts().CurrentLevelNode)) {
        QTreeWidgetItem* n = Parts().CurrentLevelNode;
        SetNodeImage(n, !PartShown(KeyNumber(NodeKey(n))) ? 19 : n->childCount() > 0 ? 3 : 2);
    }
    Parts().CurrentLevelNode = nullptr;
    if (level == -1 && part == -1)
        return;
    bool levelDone = level == -1, partDone = part == -1;
    for (int16_t i = 1; i <= NodeCount() && !(levelDone && partDone); ++i) {
        QTreeWidgetItem* n = Node(i);
        const QString k = NodeKey(n);
        if (!IsPartKey(k))
            continue;
        const int32_t number = KeyNumber(k);
        // Part 0 gets the image for parts with children even when it has none.
        const bool wide = n->childCount() > 0 || number == 0;
        const bool shown = PartShown(number);
        if (number == level) {
            SetNodeImage(n, !shown ? 19 : wide ? 7 : 5);
            Parts().CurrentLevelNode = n;
            levelDone = true;
        }
        // Tested second on purpose of order: when level and selected part are the same, the
        // selection image 8 or 6 replaces 7 or 5.
        if (number == part) {
            SetNodeImage(n, !shown ? 19 : wide ? 8 : 6);
            partDone = true;
        }
    }
}

// Must run while the selection still names the old shape, part and group, because it finds the
// nodes to reset through them. A node that is not found is skipped, as Node(-1) gives null.
void ClearNodeHighlight() {
    const auto& sel = CurrentSelection();
    if (sel.HasShape())
        if (QTreeWidgetItem* n = Node(FindShapeNode(sel.ShapeModel, sel.ShapeNumber)))
            SetNodeImage(n, static_cast<int16_t>(20 + Kxi_GetShapeType(sel.ShapeModel,
                                                                        sel.ShapeNumber)));
    if (sel.SelectedPart != -1)
        if (QTreeWidgetItem* n = Node(FindPartsNode(0, sel.SelectedPart)))
            SetNodeImage(n, n->childCount() > 0 ? 3 : 2);
    if (sel.GroupPart != -1)
        for (int16_t i = 1; i <= NodeCount(); ++i) {
            QTreeWidgetItem* n = Node(i);
            const int16_t image = NodeImage(n);
            // Undoes the group images: 6 becomes 2, 8 becomes 3, and a marked shape such as 35
            // goes back to 22.
            if (image == 6)
                SetNodeImage(n, 2);
            else if (image == 8)
                SetNodeImage(n, 3);
            else if (image >= 33 && image <= 43)
                SetNodeImage(n, static_cast<int16_t>(image - 13));
        }
}

void RefreshSelectedPartsNodeName() {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part == -1)
        return;
    if (QTreeWidgetItem* n = Node(FindPartsNode(0, part)))
        n->setText(0, PartName(part));
}

void RefreshShapeNodes() {
    QTreeWidgetItem* selected = SelectedNode();
    const QString k = NodeKey(selected);
    const bool model = k.startsWith(u'M');
    const bool shape = k.startsWith(QStringLiteral("SH"));
    if (!model && !shape)
        return;
    // Read before the selection moves to the model node below, while the key still belongs to the
    // node the user chose.
    int32_t m = GetSelectedNodeIndex();
    QTreeWidgetItem* modelNode = model ? selected : selected->parent();
    if (!modelNode)
        return;
    // A drop-highlighted shape or texture row under this model goes with the rebuild: its key
    // is noted so that the highlight moves on to the row built in its place, and a palette
    // texture let go on the tree still finds the row the user pressed.
    Lev_WindowForm* form = Lev_WindowForm::InstanceIfLoaded();
    QString highlightKey;
    if (QTreeWidgetItem* h = form ? form->DropHighlight() : nullptr; h && Contains(h)) {
        const QTreeWidgetItem* up = h->parent();
        while (up && up != modelNode)
            up = up->parent();
        if (up)
            highlightKey = NodeKey(h);
    }
    // Removing the selected shape node moves the tree's selection; it comes back to the model.
    if (shape)
        SelectNode(modelNode);
    // Runs backwards because each removal shifts the children behind it. Only "S" rows go;
    // attribute, action and similar rows stay.
    for (int i = modelNode->childCount() - 1; i >= 0; --i)
        if (NodeKey(modelNode->child(i)).startsWith(u'S'))
            RemoveNode(modelNode->child(i));
    if (parts::DroppedItemsTable().ReloadUsedColorList)
        parts::DroppedItemsTable().ReloadUsedColorList();
    int32_t first = 0;
    BuildShapeNodes(m, modelNode, first);
    const int32_t group = CurrentSelection().GroupPart;
    if (group != -1) {
        int32_t groupModel = Kxi_GetPartsModelIndex(group);
        // The group's shapes are numbered after the model's own: if the model has 3 shapes, the
        // group's first one is shown as 3.
        first = Kxi_GetShapeNum(m);
        BuildShapeNodes(groupModel, modelNode, first);
    }
    // The key is set only when a form was found, so `form` is not null here.
    if (!highlightKey.isEmpty())
        form->SetDropHighlight(NodeByKey(highlightKey));
}

// Rebuilds only if the selected model is the current shape's model and hangs under the current
// level part.
void RefreshSelectedModelNode() {
    const QTreeWidgetItem* n = SelectedNode();
    if (!n || !NodeKey(n).startsWith(u'M'))
        return;
    const auto& sel = CurrentSelection();
    const int32_t part = KeyNumber(NodeKey(n->parent()));
    if (part == sel.LevelPart && GetSelectedNodeIndex() == sel.ShapeModel)
        RefreshShapeNodes();
}

// The new shape node comes first, so that the level part already has its child when
// MarkCurrentLevelNodes picks between the images with and without children. The flag goes back to
// 0 once it has been used.
void RefreshCurrentLevel() {
    const auto& sel = CurrentSelection();
    if (Parts().ShapeModelExisted == 0) {
        int32_t level = sel.LevelPart;
        AddNewShapeNode(level);
    }
    MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    RefreshSelectedModelNode();
    Parts().ShapeModelExisted = 0;
}

void RefreshCurrentLevelForShape() {
    const auto& sel = CurrentSelection();
    if (sel.ShapeModel == -1 && sel.ShapeNumber == -1)
        return;
    RefreshCurrentLevel();
}

void AddChildPartsNode(int32_t parent, int32_t part, const QString& name) {
    QTreeWidgetItem* p = Node(FindPartsNode(0, parent));
    if (!p)
        return;
    AddNodeUnder(p, QStringLiteral("P%1").arg(part), name, 2);
    SetNodeImage(p, 3);
}

void RemovePartsNode(int32_t part) {
    if (part == -1)
        part = CurrentSelection().SelectedPart;
    QTreeWidgetItem* n = Node(FindPartsNode(0, part));
    if (!n)
        return;
    // The level mark is dropped while its node still exists, and the parent is fetched before
    // RemoveNode deletes the item.
    MarkCurrentLevelNodes(-1, -1);
    QTreeWidgetItem* parent = n->parent();
    RemoveNode(n);
    // The tree's first node keeps its image even when its last child is gone.
    if (parent && IndexOf(parent) != 1 && parent->childCount() == 0)
        SetNodeImage(parent, 2);
    int32_t shape = 0;
    UpdateTreeMenuState(shape);
}

void RemoveLightNodes(int16_t& light) {
    RemoveKeyed(QStringLiteral("LT%1").arg(light));
}
void RemoveViewNodes(int32_t view) {
    RemoveKeyed(QStringLiteral("LP%1").arg(view));
}
void RemoveWalkPathNodes(int32_t path) {
    RemoveKeyed(QStringLiteral("WP%1").arg(path));
}

void MergeLevelListing() {
    QListWidget* lines = Lines();
    if (!lines)
        return;
    for (int i = 1; i < lines->count(); ++i) {
        ListingLine line;
        if (!ParseListingLine(lines->item(i)->text(), line) ||
            IsListingNodeAbsent(line.parent, line.key) != -1)
            continue;
        QTreeWidgetItem* node = nullptr;
        if (line.key == QStringLiteral("P0"))
            node = AddNode(QString(), line.key, line.text, 1);
        else if (line.key.startsWith(u'P'))
            node = AddNode(line.parent, line.key, line.text, line.childFlag != 0 ? 3 : 2);
        else
            node = AddNode(line.parent,
                           line.key + QStringLiteral("_%1").arg(Parts().ModelNodeCount++),
                           line.text, 4);
        if (i == 1 && node && node->parent())
            SetNodeImage(node->parent(), 3);
    }
    // Opens the branches down to the model nodes, then moves the selection to the first node
    // without sending tree signals.
    OpenOnly(u'M');
    SelectNode(Node(1));
}

void SelectFromTreeNode() {
    RefreshShapeNodes();
}

} // namespace tessaline::LEV_PRT
