// The parts tree's node store: the tree view and line list of the open tree window, and the
// nodes in the order they were added, which every lookup walks from the first.
#pragma once

#include <QIcon>
#include <QString>

#include <cstdint>
#include <vector>

class QTreeWidget;
class QListWidget;
class QTreeWidgetItem;

namespace tessaline::LEV_PRT::detail {

// The window hands its controls over when it loads and takes them back when it unloads.
// `images` are the tree's pictures, image n at position n - 1.
void Attach(QTreeWidget* tree, QListWidget* lines, std::vector<QIcon> images);
void Detach();
QTreeWidget* Tree();
QListWidget* Lines();

// A node under the node of `parentKey` (top level when empty); null when the parent is not in
// the tree, the key already is, or the tree is full.
QTreeWidgetItem* AddNode(const QString& parentKey, const QString& key, const QString& text,
                         int16_t image);
QTreeWidgetItem* AddNodeUnder(QTreeWidgetItem* parent, const QString& key, const QString& text,
                              int16_t image);
// Removes the node and everything below it.
void RemoveNode(QTreeWidgetItem* node);
void ClearNodes();
void SetNodeKey(QTreeWidgetItem* node, const QString& key);
// Every node whose key begins with `first` made visible (its ancestors expanded), every other
// node collapsed.
void OpenOnly(QChar first);
bool Contains(const QTreeWidgetItem* node);
// The part or model nodes a listing line's key names: the part node of a "P" key, every model
// node whose key before its first "_" is an "M" key; none for other keys.
std::vector<QTreeWidgetItem*> ListedNodes(const QString& key);

// One line of a level listing: parent key, key, text and child flag.
struct ListingLine {
    QString parent, key, text;
    int16_t childFlag = 0;
};
// Fewer than three "|" or an empty key is no line of the listing.
bool ParseListingLine(const QString& raw, ListingLine& out);

// The number after the first `skip` characters, read the way the listing's numbers are read:
// leading blanks skipped, an optional sign, digits up to the first other character.
int32_t KeyNumber(const QString& text, int skip = 1);

// The engine's texts.
QString PartName(int32_t part);
QString ModelName(int32_t model);
bool PartShown(int32_t part);

} // namespace tessaline::LEV_PRT::detail
