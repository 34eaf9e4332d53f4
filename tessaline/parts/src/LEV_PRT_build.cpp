// The parts tree's node store, the level listing's reader and builder, and the shape nodes.
#include "LevTree.h"
#include "parts/PartMaterials.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PartsState.h"
#include "parts/PartLights.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSignalBlocker>
#include <QListWidget>
#include <QTreeWidget>

#include <limits>
#include <vector>

namespace tessaline::LEV_PRT {

namespace detail {
namespace {
constexpr int kKeyRole = Qt::UserRole;
// The image number is kept beside the icon because the marking code compares numbers, and a QIcon
// cannot be turned back into one.
constexpr int kImageRole = Qt::UserRole + 1;
// Lines and nodes are counted in 16 bits.
constexpr int kMaxNodes = std::numeric_limits<int16_t>::max();

} // namespace

// Shadows the tree widget: the pointers here own nothing, the items belong to the Qt tree. A node
// added to or deleted from the tree without going through this store leaves the lists and the
// widget out of step, and a deleted one leaves dangling pointers.
struct NodeStoreValues {
    QTreeWidget* tree = nullptr;
    QListWidget* lines = nullptr;
    std::vector<QIcon> images;
    // The nodes in the order they were added, and by key (keys are unique in the tree).
    std::vector<QTreeWidgetItem*> nodes;
    QHash<QString, QTreeWidgetItem*> byKey;
    // The model nodes by their key before the counter suffix, as a listing names them.
    QMultiHash<QString, QTreeWidgetItem*> byModelKey;
};

namespace {
NodeStoreValues& Store() {
    return Made(Parts().NodeStore);
}

// "M12_3" is listed as "M12"; other keys are not model keys.
bool IsModelKey(const QString& key) {
    return key.startsWith(u'M');
}
// Without an underscore indexOf gives -1, and left(-1) returns the whole key, so "M12" stays
// "M12".
QString ListingKey(const QString& modelKey) {
    return modelKey.left(modelKey.indexOf(u'_'));
}

// The two hashes have to change together with the key stored on the item; SetNodeKey and Forget
// therefore pair this with Unindex.
void Index(QTreeWidgetItem* node, const QString& key) {
    Store().byKey.insert(key, node);
    if (IsModelKey(key))
        Store().byModelKey.insert(ListingKey(key), node);
}
// Needs the key the node was indexed under. Several nodes can share one listing key ("M12_3" and
// "M12_7" both sit under "M12"), so the model entry is removed by key and node together.
void Unindex(QTreeWidgetItem* node, const QString& key) {
    Store().byKey.remove(key);
    if (IsModelKey(key))
        Store().byModelKey.remove(ListingKey(key), node);
}

// Takes a whole subtree out of the store while its items still exist. Deleting a tree item also
// deletes its children, so their pointers must be gone from the store beforehand.
void Forget(QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i)
        Forget(node->child(i));
    // The erase closes the gap, so nodes added later move down by one. An index obtained from
    // FindPartsNode or FindShapeNode is therefore stale after a removal.
    std::erase(Store().nodes, node);
    Unindex(node, NodeKey(node));
    if (Parts().CurrentLevelNode == node)
        Parts().CurrentLevelNode = nullptr;
}
} // namespace

// Starts with an empty store; items already in the widget are not taken over. Neither widget
// becomes owned by the store.
void Attach(QTreeWidget* tree, QListWidget* lines, std::vector<QIcon> images) {
    Store().tree = tree;
    Store().lines = lines;
    Store().images = std::move(images);
    Store().nodes.clear();
    Store().byKey.clear();
    Store().byModelKey.clear();
    Parts().CurrentLevelNode = nullptr;
}
// Drops the pointers without deleting tree items. Afterwards Tree() and Lines() give null, and
// adding nodes or reading a listing does nothing.
void Detach() {
    Store() = NodeStoreValues{};
    Parts().CurrentLevelNode = nullptr;
}
QTreeWidget* Tree() {
    return Store().tree;
}
QListWidget* Lines() {
    return Store().lines;
}

// The one place where nodes enter the store. Returns null when no tree is attached, when 32767
// nodes exist or when the key is taken, so callers must test the result before using it. A null
// parent makes a top-level node.
QTreeWidgetItem* AddNodeUnder(QTreeWidgetItem* parent, const QString& key, const QString& text,
                              int16_t image) {
    if (!Store().tree || static_cast<int>(Store().nodes.size()) >= kMaxNodes || NodeByKey(key))
        return nullptr;
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kKeyRole, key);
    if (parent)
        parent->addChild(node);
    else
        Store().tree->addTopLevelItem(node);
    Store().nodes.push_back(node);
    Index(node, key);
    SetNodeImage(node, image);
    return node;
}

// An empty parent key means top level, while a key that names no node adds nothing, so a listing
// line with an unknown parent is dropped instead of landing at the root.
QTreeWidgetItem* AddNode(const QString& parentKey, const QString& key, const QString& text,
                         int16_t image) {
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty() && !(parent = NodeByKey(parentKey)))
        return nullptr;
    return AddNodeUnder(parent, key, text, image);
}

void RemoveNode(QTreeWidgetItem* node) {
    if (!node || !Contains(node))
        return;
    // Forget reads keys and children from the items, so it has to run before the delete, which
    // also takes the node out of its parent and destroys its children.
    Forget(node);
    delete node;
}

// The store is emptied before the widget deletes its items, so code that runs during the clear and
// asks for the selected node gets null and not a dying item.
void ClearNodes() {
    Store().nodes.clear();
    Store().byKey.clear();
    Store().byModelKey.clear();
    Parts().CurrentLevelNode = nullptr;
    if (Store().tree)
        Store().tree->clear();
}

// Refuses a key that is already in use, including the node's own. The node keeps its place in the
// order; only the key data and the hashes change. Renaming "M12_3" to "&12_3" also takes it out of
// what ListedNodes("M12") returns.
void SetNodeKey(QTreeWidgetItem* node, const QString& key) {
    if (!Contains(node) || Store().byKey.contains(key))
        return;
    Unindex(node, NodeKey(node));
    node->setData(0, kKeyRole, key);
    Index(node, key);
}

void OpenOnly(QChar first) {
    // Opening nodes here is the fill's, not the user's: no expansion event.
    const QSignalBlocker quiet(Store().tree);
    // Each such node is scrolled into view in turn, so the last one in order, the newest,
    // ends in view: one scroll to it does the same without laying the tree out each time.
    QTreeWidgetItem* last = nullptr;
    // Depends on the store order: a parent is always added before its children, so it is collapsed
    // first and a matching child can open it again afterwards. The other order would close
    // branches that were just opened.
    for (QTreeWidgetItem* n : Store().nodes) {
        if (NodeKey(n).startsWith(first)) {
            // Opens the ancestors, not the matching node itself, which keeps its own expanded
            // state.
            for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
                p->setExpanded(true);
            last = n;
        } else {
            n->setExpanded(false);
        }
    }
    if (last && Store().tree)
        Store().tree->scrollToItem(last);
}

// Compares pointers without reading through them, so it can be asked about a node that may have
// been deleted. It walks the whole list, which makes it costly inside loops over many nodes.
bool Contains(const QTreeWidgetItem* node) {
    return node &&
           std::find(Store().nodes.begin(), Store().nodes.end(), node) != Store().nodes.end();
}

// Turns a listing key into tree nodes. "M12" can give several, such as "M12_3" and "M12_7"; a part
// key gives at most one; other kinds of key give an empty list.
std::vector<QTreeWidgetItem*> ListedNodes(const QString& key) {
    if (IsModelKey(key)) {
        const QList<QTreeWidgetItem*> found = Store().byModelKey.values(key);
        return {found.begin(), found.end()};
    }
    if (key.startsWith(u'P'))
        if (QTreeWidgetItem* n = NodeByKey(key))
            return {n};
    return {};
}

// Splits "parent|key|text|flag": "P0|P5|Arm|1" gives parent P0, key P5, text Arm and flag 1. Fewer
// than four fields or an empty key returns false, and in the latter case `out` has already been
// overwritten.
bool ParseListingLine(const QString& raw, ListingLine& out) {
    const QStringList f = raw.split(u'|');
    if (f.size() < 4)
        return false;
    out.parent = f[0].trimmed();
    out.key = f[1].trimmed();
    out.text = f[2].trimmed();
    // Further separators are joined back on, but KeyNumber stops at the first character that is no
    // digit, so "1|x" still gives 1.
    out.childFlag = static_cast<int16_t>(KeyNumber(f.mid(3).join(u'|'), 0));
    return !out.key.isEmpty();
}

// Reads the number that follows `skip` prefix characters and ignores what comes after it: "M12_3"
// with skip 1 gives 12, "LP-1" with skip 2 gives -1. Text without digits gives 0, which cannot be
// told apart from a real 0.
int32_t KeyNumber(const QString& text, int skip) {
    int i = skip;
    const int n = static_cast<int>(text.size());
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    // isDigit also accepts digits of other scripts; the test against 128 limits this to 0 to 9,
    // for which subtracting u'0' is right.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        value = value * 10 + (text[i++].unicode() - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // The test ignores the sign, so -2147483648 gives 0 as well.
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

QString PartName(int32_t part) {
    char buf[1024] = {};
    Kxi_GetPartsName(part, buf);
    // Forces an end inside the buffer, since fromUtf8 reads up to the first zero byte.
    buf[sizeof buf - 1] = '\0';
    return QString::fromUtf8(buf);
}
QString ModelName(int32_t model) {
    char buf[1024] = {};
    Kxi_GetModelName(model, buf);
    buf[sizeof buf - 1] = '\0';
    return QString::fromUtf8(buf);
}
// `shown` starts at 1, so a part counts as visible if the call leaves the value untouched.
bool PartShown(int32_t part) {
    int32_t shown = 1;
    Kxi_GetPartsDisp(part, &shown);
    return shown != 0;
}

} // namespace detail

using namespace detail;

namespace {
// strnlen stops at the buffer size, so a name that fills the buffer without a closing zero is
// still read within bounds.
QString Text(const char* buf, size_t size) {
    return QString::fromUtf8(buf, static_cast<qsizetype>(strnlen(buf, size)));
}


// Item keys are one letter put before the whole node key, as in "DP12" for part "P12". The number
// thus starts at position 2, which is where GetSelectedNodeIndex reads it. Here a row appears only
// while its ItemVisible entry is -1.
void AddPartItems(QTreeWidgetItem* node, const QString& key, int32_t part) {
    if (Parts().ItemVisible[0] == -1)
        AddNodeUnder(node, u'D' + key, QStringLiteral("配置位置"), 9);
    if (Parts().ItemVisible[1] == -1)
        if (const int32_t n = Kxi_GetSensorNum(part); n > 0)
            AddNodeUnder(node, u'F' + key, QStringLiteral("ｾﾝｻｰ(%1)").arg(n), 10);
    if (Parts().ItemVisible[2] == -1)
        if (const int32_t n = Kxi_GetActionRouteNum(part); n > 0)
            AddNodeUnder(node, u'R' + key, QStringLiteral("ﾙｰﾄ(%1)").arg(n), 11);
}

// Adds the detail rows of one model node, keyed like "TM12_3". A model of -1 adds nothing, and an
// attribute of -1 leaves out both the attribute row and the link file row.
void AddModelItems(QTreeWidgetItem* node, const QString& key, int32_t m) {
    const int32_t attribute = m == -1 ? -1 : Kxi_GetAttributeIndex(m);
    if (Parts().ItemVisible[3] == -1 && attribute != -1) {
        char name[1024] = {};
        int32_t value = 0;
        Kxi_GetAttribute(attribute, name, &value);
        AddNodeUnder(node, u'T' + key,
                     QStringLiteral("属性:") + Text(name, sizeof name).left(48).trimmed(), 12);
    }
    if (Parts().ItemVisible[4] == -1 && m != -1 && Kxi_CheckAction(m) != 1)
        if (const int32_t n = Kxi_GetActionNum(m); n > 0)
            AddNodeUnder(node, u'C' + key, QStringLiteral("動作(%1)").arg(n), 13);
    if (m != -1) {
        // The anchor and inline rows are asked of the part returned for index 0, not of the part
        // this node hangs under.
        const int32_t user = Kxi_GetModelParentPartsIndex(m, 0);
        if (Parts().ItemVisible[5] == -1) {
            char target[1024] = {}, text[1024] = {};
            if (Kxi_GetPartsAnchor(user, target, text) != -1)
                AddNodeUnder(node, u'A' + key,
                             QStringLiteral("ｱﾝｶｰ(") + Text(text, sizeof text) + u')', 14);
        }
        if (Parts().ItemVisible[6] == -1) {
            char file[1024] = {};
            int32_t value = 0;
            if (Kxi_GetPartsInline(user, file, &value) != -1)
                AddNodeUnder(node, u'I' + key,
                             QStringLiteral("ｲﾝﾗｲﾝ(") + Text(file, sizeof file) + u')', 15);
        }
    }
    if (Parts().ItemVisible[7] == -1 && attribute != -1)
        if (const int32_t n = Kxi_GetObjectNum(attribute); n > 0)
            AddNodeUnder(node, u'O' + key, QStringLiteral("リンクファイル(%1)").arg(n), 16);
}

// Another model node of model m, in the order nodes were added.
bool HasModelNode(int32_t m, const QTreeWidgetItem* except) {
    // Link rows do not count, since their keys start with "&". The caller passes the node it has
    // just added as `except`, because that node is already in the store and would match itself.
    for (int16_t i = 1; i <= NodeCount(); ++i) {
        const QTreeWidgetItem* n = Node(i);
        const QString k = NodeKey(n);
        if (n != except && k.startsWith(u'M') && KeyNumber(k) == m)
            return true;
    }
    return false;
}

// Adds three top-level groups, each child keyed by its group's prefix and the library's index
// ("LT3", "LP2", "WP1"). The Remove functions for lights, views and paths rebuild these keys, so
// the formats must stay equal.
void AddSceneNodes() {
    char name[1024] = {};
    AddNode(QString(), QStringLiteral("LT"), QStringLiteral("光源"), 49);
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name)) {
        KxLightRecord record{};
        char lightName[1024] = {};
        Kxi_GetLight(l, &record, lightName);
        // The switch function is optional; without it the light is listed as off.
        const bool on = parts::PartLightsTable().GetLightSwitch &&
                        parts::PartLightsTable().GetLightSwitch(l) == 1;
        const QString state = on ? QStringLiteral("(ON)") : QStringLiteral("(OFF)");
        AddNode(QStringLiteral("LT"), QStringLiteral("LT%1").arg(l),
                Text(lightName, sizeof lightName) + state, static_cast<int16_t>(49 + record.kind));
    }
    AddNode(QString(), QStringLiteral("LP"), QStringLiteral("視点"), 47);
    // The light loop used the same buffer, and the next call's result is not tested, so stale text
    // would otherwise be shown as the view's name if nothing were written.
    std::fill(std::begin(name), std::end(name), '\0');
    Kxi_GetViewNameTop(0, name);
    // -1 is the value that ends the loop below, so this fixed key cannot collide with a view
    // listed there.
    AddNode(QStringLiteral("LP"), QStringLiteral("LP-1"), Text(name, sizeof name), 47);
    for (int32_t v = Kxi_GetViewNameTop(1, name); v != -1; v = Kxi_GetViewNameNext(1, name))
        AddNode(QStringLiteral("LP"), QStringLiteral("LP%1").arg(v), Text(name, sizeof name), 47);
    AddNode(QString(), QStringLiteral("WP"), QStringLiteral("軌跡"), 48);
    for (int32_t w = Kxi_GetViewNameTop(2, name); w != -1; w = Kxi_GetViewNameNext(2, name)) {
        const QString path = Text(name, sizeof name);
        if (path != QStringLiteral("一周まわす"))
            AddNode(QStringLiteral("WP"), QStringLiteral("WP%1").arg(w), path, 48);
    }
}

// The listing of `part` into the work folder.
void WriteListing(int32_t part) {
    // Writes the file that ReadLevelFile opens, so this must run first; encodeName gives the path
    // in the bytes the C call takes.
    Kxi_PartsDirInfFileOut(part, QFile::encodeName(LevelFilePath()).constData());
}

// Adds anchor, inline, texture and colour rows under a shape node. Their keys contain "_M" through
// the model or shape key, and GetSelectedNodeIndex finds the model number behind it.
void AddShapeItems(QTreeWidgetItem* shapeNode, const QString& modelKey, const QString& shapeKey,
                   int32_t m, int32_t shape, bool loose) {
    // `loose` accepts any ItemVisible value but 0, while the strict form wants exactly -1; a value
    // of 1 therefore shows the row only in the loose case.
    auto on = [loose](int i) {
        return loose ? Parts().ItemVisible[i] != 0 : Parts().ItemVisible[i] == -1;
    };
    char a[1024] = {}, b[1024] = {};
    if (on(5) && Kxi_GetShapeAnchor(m, shape, a, b) != -1)
        AddNodeUnder(shapeNode, QStringLiteral("SA%1_").arg(shape) + modelKey,
                     QStringLiteral("ｱﾝｶｰ(") + Text(b, sizeof b) + u')', 14);
    int32_t value = 0;
    if (on(6) && Kxi_GetShapeInline(m, shape, a, &value) != -1)
        AddNodeUnder(shapeNode, QStringLiteral("SI%1_").arg(shape) + modelKey,
                     QStringLiteral("ｲﾝﾗｲﾝ(") + Text(a, sizeof a) + u')', 15);
    if (on(8)) {
        // Number 0 is kept for the group row, so primitives count from 1: with shape key
        // "SH0_M12_3" the group is "ST0SH0_M12_3" and primitive 0 is "ST1SH0_M12_3".
        const QString groupKey = QStringLiteral("ST0") + shapeKey;
        QTreeWidgetItem* group = nullptr;
        char file[1024] = {};
        const int32_t texture = Kxi_GetShapeTexture(m, shape);
        if (texture != -1 && Kxi_GetTextureFilename(texture, file) != -1)
            group = AddNodeUnder(shapeNode, groupKey,
                                 QStringLiteral("ﾃｸｽﾁｬ - ") +
                                     QW_UTIL::ShortenPathForDisplay(Text(file, sizeof file), 18),
                                 17);
        const int32_t primitives = Kxi_GetPrimitiveListNum(m, shape);
        for (int32_t p = 0; p < primitives; ++p) {
            char name[1024] = {};
            if (Kxi_GetPrimitiveName(m, shape, p, name) < 0)
                continue;
            const int32_t t = Kxi_GetPrimitiveTexture(m, shape, p);
            // The buffer is shared with the shape's own texture and earlier primitives, so it is
            // emptied before each lookup.
            std::fill(std::begin(file), std::end(file), '\0');
            if (t < 0 || Kxi_GetTextureFilename(t, file) == -1)
                continue;
            // A shape without a texture of its own gets a plain group row at its first textured
            // primitive; with no texture at all, no group appears.
            if (!group)
                group = AddNodeUnder(shapeNode, groupKey, QStringLiteral("ﾃｸｽﾁｬ"), 17);
            AddNodeUnder(group, QStringLiteral("ST%1").arg(p + 1) + shapeKey,
                         QStringLiteral("ﾃｸｽﾁｬ[") + Text(name, sizeof name) + QStringLiteral("]-") +
                             QW_UTIL::ShortenPathForDisplay(Text(file, sizeof file), 18),
                         17);
        }
    }
    if (on(9))
        if (const int32_t c = Kxi_GetShapeColor(m, shape); c != -1) {
            const auto name = parts::PartMaterialsTable().UsedColorName;
            AddNodeUnder(shapeNode, QStringLiteral("SC") + shapeKey,
                         QStringLiteral("色 - ") + (name ? name(c) : QString()), 18);
        }
}
} // namespace

QString LevelFilePath() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("PLEVEL.DAT"));
}

// The cast cannot lose anything, because AddNodeUnder stops at 32767 nodes.
int16_t NodeCount() {
    return static_cast<int16_t>(Store().nodes.size());
}
// Indexes start at 1. Anything out of range, including the -1 of a failed search, gives null, so a
// search result can be passed in directly.
QTreeWidgetItem* Node(int16_t index) {
    return index >= 1 && index <= NodeCount() ? Store().nodes[static_cast<size_t>(index - 1)]
                                              : nullptr;
}
QString NodeKey(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}
int16_t NodeImage(const QTreeWidgetItem* node) {
    return node ? static_cast<int16_t>(node->data(0, kImageRole).toInt()) : 0;
}
// Takes the full key with its counter, "M12_3"; for the listing form "M12" use ListedNodes.
QTreeWidgetItem* NodeByKey(const QString& key) {
    return Store().byKey.value(key, nullptr);
}
// Image numbers start at 1, so image 1 is images[0]. A number outside the list is still stored and
// read back by NodeImage, but the node shows no icon.
void SetNodeImage(QTreeWidgetItem* node, int16_t image) {
    if (!node)
        return;
    node->setData(0, kImageRole, image);
    node->setIcon(0, image >= 1 && image <= static_cast<int>(Store().images.size())
                         ? Store().images[static_cast<size_t>(image - 1)]
                         : QIcon());
}
QTreeWidgetItem* SelectedNode() {
    if (!Store().tree)
        return nullptr;
    QTreeWidgetItem* n = Store().tree->currentItem();
    // A current item that is not in the store counts as no selection.
    return Contains(n) ? n : nullptr;
}
// The tree's signals are blocked, so slots connected to its selection change do not run; a caller
// that needs their effect has to bring it about itself.
void SelectNode(QTreeWidgetItem* node) {
    if (Store().tree && node) {
        const QSignalBlocker quiet(Store().tree);
        Store().tree->setCurrentItem(node);
        Store().tree->scrollToItem(node);
    }
}

void ReadLevelFile() {
    if (!Store().lines)
        return;
    // Cleared before the file is opened, so a file that cannot be read leaves an empty list and
    // not the previous listing.
    Store().lines->clear();
    QFile f(LevelFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    QStringList lines;
    while (!f.atEnd() && lines.size() < kMaxNodes) {
        QByteArray raw = f.readLine();
        // Line ends are cut from the raw bytes before decoding, so both "\n" and "\r\n" files give
        // the same text.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        lines << QString::fromStdString(acp::Decode(raw.toStdString()));
    }
    Store().lines->addItems(lines);
}

// Turns the listing lines into nodes. With `full` at -1 the tree is cleared first and the scene
// groups are added last; with 0 the lines join the existing tree, where a part that already has a
// node is skipped because its key is taken. Lines must name a parent that is already there, so
// their order matters.
void BuildLevelTree(int16_t& full, int16_t& underSelection) {
    if (!Store().lines)
        return;
    if (full == -1)
        ClearNodes();
    const auto& sel = CurrentSelection();
    const int32_t group = sel.GroupPart;
    for (int i = 0; i < Store().lines->count() && i < kMaxNodes; ++i) {
        ListingLine line;
        if (!ParseListingLine(Store().lines->item(i)->text(), line))
            continue;
        QString parentKey = line.parent;
        bool inGroup = false;
        if (full != 0 || i > 0) {
            // Parts of the group move up one level. With group 7 under part 3, a line whose parent
            // is "P7" is placed under "P3". The prefix test is needed because "M7" would give the
            // same number.
            if (group != -1 && KeyNumber(parentKey) == group && parentKey.startsWith(u'P')) {
                inGroup = true;
                parentKey = QStringLiteral("P%1").arg(Kxi_GetParentPartsIndex(group));
            }
        } else if (underSelection == 1) {
            // For a partial fill the first line ignores its own parent and hangs under the
            // selected node, or otherwise under the current level part.
            parentKey = NodeKey(SelectedNode());
        } else {
            parentKey = QStringLiteral("P%1").arg(sel.LevelPart);
        }
        // The root takes its own path: image 1 and at most a sensor row. If it already exists,
        // AddNode returns null and the sensor row is not added again.
        if (line.key == QStringLiteral("P0")) {
            if (QTreeWidgetItem* root = AddNode(QString(), line.key, line.text, 1))
                if (Parts().ItemVisible[1] == -1)
                    if (const int32_t n = Kxi_GetSensorNum(0); n > 0)
                        AddNodeUnder(root, QStringLiteral("FP0"), QStringLiteral("ｾﾝｻｰ(%1)").arg(n),
                                     10);
            continue;
        }
        const int32_t number = KeyNumber(line.key);
        const bool part = line.key.startsWith(u'P');
        int16_t image = 4;
        QString key = line.key;
        if (part) {
            // Without children a part gets 2, or 6 inside the group; with children 3, or 8 inside
            // the group. A hidden part gets 19 whatever the rest says.
            image = line.childFlag == 0 ? (inGroup ? 6 : 2) : (inGroup ? 8 : 3);
            if (!PartShown(number))
                image = 19;
        } else {
            // One model can be listed under several parts, so the running counter makes each key
            // unique, "M12" becoming "M12_5".
            key += QStringLiteral("_%1").arg(Parts().ModelNodeCount++);
        }
        // The group part itself stays out of the tree; its parts hang under its parent. Model
        // lines are not tested: their number is a model's, not a part's.
        if (part && group != -1 && number == group)
            continue;
        QTreeWidgetItem* node = AddNode(parentKey, key, line.text, image);
        if (!node)
            continue;
        if (part) {
            AddPartItems(node, key, number);
        } else if (key.startsWith(u'M')) {
            // A model used by several parts gets its detail rows at its first node only. Later
            // ones become link rows, "M12_5" turning into "&12_5", so that searches for "M" keys
            // keep finding the first.
            if (Kxi_GetParentPartsNum(number) > 1 && HasModelNode(number, node)) {
                node->setText(0, QStringLiteral("リンク[%1]").arg(number));
                SetNodeKey(node, u'&' + key.mid(1));
            } else {
                node->setText(0, line.text + QStringLiteral("[%1]").arg(number));
                AddModelItems(node, key, number);
                // An unnamed child lets the model node be expanded before its shapes are built;
                // RefreshShapeNodes removes it along with the other "S" children.
                if (node->childCount() == 0 && Kxi_GetShapeNum(number) > 0)
                    AddNodeUnder(node, QStringLiteral("SH0_%1").arg(number), QString(), 0);
            }
        }
        if (i == 0 && node->parent())
            SetNodeImage(node->parent(), 3);
    }
    if (full == -1)
        AddSceneNodes();
    OpenOnly(u'P');
}

// Refreshes without clearing the tree, as `full` is 0. A part of -1 stands for the selected part.
// File, line list and tree must be done in this order, each step reading the result of the one
// before.
void RebuildLevelTree(int32_t part, int16_t mark) {
    if (part == -1)
        part = CurrentSelection().SelectedPart;
    WriteListing(part);
    ReadLevelFile();
    int16_t full = 0, under = 0;
    BuildLevelTree(full, under);
    if (mark != 0)
        MarkCurrentLevelNodes(CurrentSelection().LevelPart, part);
}

void RebuildLevelTreeFor(int32_t& level) {
    const auto& sel = CurrentSelection();
    WriteListing(sel.SelectedPart);
    ReadLevelFile();
    // `sel` refers to the shared state, so the level is copied before it is replaced.
    // BuildLevelTree takes the first line's parent from that level, which is why it is switched
    // for the build and put back afterwards.
    const int32_t kept = sel.LevelPart;
    SetLevelPart(level);
    int16_t full = 0, under = 0;
    BuildLevelTree(full, under);
    SetLevelPart(kept);
}

// Gives 2 for a part, 4 for a shape or one of its rows, and 1 for everything else, including no
// selection.
int16_t SelectedNodeKind() {
    const QString k = NodeKey(SelectedNode());
    return k.startsWith(u'P') ? 2 : k.startsWith(u'S') ? 4 : 1;
}

// `first` shifts the numbers shown and used in keys, not the library's index. With `first` at 3,
// shape 0 of the model is labelled and keyed as 3, while the library calls still get 0.
void BuildShapeNodes(int32_t& model, QTreeWidgetItem*& modelNode, int32_t& first) {
    if (!modelNode)
        return;
    const QString K = NodeKey(modelNode);
    const auto& sel = CurrentSelection();
    const int32_t groupModel = sel.GroupPart != -1 ? Kxi_GetPartsModelIndex(sel.GroupPart) : -1;
    const int32_t count = Kxi_GetShapeNum(model);
    for (int32_t j = 0; j < count; ++j) {
        char name[1024] = {};
        Kxi_GetShapeName(model, j, name);
        const int32_t kind = Kxi_GetShapeType(model, j);
        const int32_t k = first + j;
        const QString S = QStringLiteral("SH%1_").arg(k) + K;
        // With a group set, all shapes of the group's model are marked; otherwise just the
        // selected shape. Marked images start at 33 and plain ones at 20, and ClearNodeHighlight
        // relies on that distance of 13.
        const bool marked = sel.GroupPart != -1
                                ? model == groupModel
                                : sel.ShapeModel == model && sel.ShapeNumber == j;
        QTreeWidgetItem* node =
            AddNodeUnder(modelNode, S, Text(name, sizeof name) + QStringLiteral("(%1)").arg(k),
                         static_cast<int16_t>((marked ? 33 : 20) + kind));
        if (node)
            AddShapeItems(node, K, S, model, j, false);
    }
}

// Adds the selected shape without rebuilding its siblings. If ShapeModelExisted is 0 the model
// node is created first, under `part`, because the search below needs it.
void AddNewShapeNode(int32_t& part) {
    const auto& sel = CurrentSelection();
    const int32_t m = sel.ShapeModel, shape = sel.ShapeNumber;
    if (Parts().ShapeModelExisted == 0) {
        AddNode(QStringLiteral("P%1").arg(part),
                QStringLiteral("M%1_%2").arg(m).arg(Parts().ModelNodeCount++), ModelName(m), 4);
        if (part != 0)
            if (QTreeWidgetItem* p = NodeByKey(QStringLiteral("P%1").arg(part)))
                SetNodeImage(p, 3);
    }
    QTreeWidgetItem* modelNode = nullptr;
    // Takes the first node of the model in the order of adding, which need not be the one under
    // `part`.
    for (int16_t i = 1; i <= NodeCount() && !modelNode; ++i) {
        const QString k = NodeKey(Node(i));
        if (k.startsWith(u'M') && KeyNumber(k) == m)
            modelNode = Node(i);
    }
    if (!modelNode)
        return;
    const QString K = NodeKey(modelNode);
    const QString S = QStringLiteral("SH%1_").arg(shape) + K;
    char name[1024] = {};
    Kxi_GetShapeName(m, shape, name);
    QTreeWidgetItem* node =
        AddNodeUnder(modelNode, S, Text(name, sizeof name) + QStringLiteral("(%1)").arg(shape),
                     static_cast<int16_t>(20 + Kxi_GetShapeType(m, shape)));
    if (node)
        AddShapeItems(node, K, S, m, shape, true);
}

} // namespace tessaline::LEV_PRT

// Placed after the full definition of the struct, since delete needs the complete type to destroy
// the vectors and hashes.
template <>
void tessaline::StateDeleter<tessaline::LEV_PRT::detail::NodeStoreValues>::operator()(
    tessaline::LEV_PRT::detail::NodeStoreValues* p) const {
    delete p;
}
