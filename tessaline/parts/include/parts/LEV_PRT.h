// LEV_PRT: the parts tree. The tree keeps no hierarchy of its own: it is filled from the level
// listing the engine writes ("PLEVEL.DAT", "parent|key|text|childFlag" a line) and kept in
// step with the model through the marks, refreshes and removals below. Node keys tell the kind
// by their first letters: "P" part, "M" model, "&" link model, "S" shape and shape items,
// "D", "F", "R" part items, "T", "C", "A", "I", "O" model items, "LT", "LP", "WP" lights,
// views and walk paths. Images are 1-based positions in the tree's list of 51 pictures.
#pragma once

#include "ui/UiState.h"

#include <QString>

#include <array>
#include <cstdint>

class QTreeWidgetItem;

namespace tessaline::LEV_PRT {

// The listing file in the work folder.
QString LevelFilePath();

// Listing and building.
void ReadLevelFile();
void BuildLevelTree(int16_t& full, int16_t& underSelection);
void RebuildLevelTree(int32_t part, int16_t mark);
void RebuildLevelTreeFor(int32_t& level);
// 2 for a part node, 4 for a shape node, 1 otherwise.
int16_t SelectedNodeKind();

// Shape nodes.
void BuildShapeNodes(int32_t& model, QTreeWidgetItem*& modelNode, int32_t& first);
void AddNewShapeNode(int32_t& part);

// Lookups: 1-based node indexes, -1 when none.
int16_t FindPartsNode(int16_t kind, int32_t number);
int16_t FindShapeNode(int32_t model, int32_t shape);
int16_t IsListingNodeAbsent(const QString& parentKey, const QString& key);
int16_t GetChildRelation(int32_t part, int32_t other);
int32_t GetSelectedNodeLevel();
int32_t GetSelectedNodeIndex();
int32_t GetSelectedShapeNumber();

// Marks and refreshes.
void MarkCurrentLevelNodes(int32_t level, int32_t part);
// Puts the tree's selection images back; reads the selection fields, so it runs before they
// are cleared.
void ClearNodeHighlight();
void RefreshSelectedPartsNodeName();
void RefreshShapeNodes();
void RefreshSelectedModelNode();
void RefreshCurrentLevel();
void RefreshCurrentLevelForShape();
void AddChildPartsNode(int32_t parent, int32_t part, const QString& name);
void RemovePartsNode(int32_t part);
void RemoveLightNodes(int16_t& light);
void RemoveViewNodes(int32_t view);
void RemoveWalkPathNodes(int32_t path);
void MergeLevelListing();
// After a pick in a pane selected a shape: its model node shows the new highlight.
void SelectFromTreeNode();

// The tree window's menus for the selected node; a selected "S" node sets shapeFlag to 1.
void UpdateTreeMenuState(int32_t& shapeFlag);
// The tree window's level-up commands ("TopWindow", "MoveUpMenu"), while the window is open.
void EnableTreeLevelUp(bool on);

// Node access for the window and tests: the nodes in the order they were added (1-based).
int16_t NodeCount();
QTreeWidgetItem* Node(int16_t index);
QString NodeKey(const QTreeWidgetItem* node);
int16_t NodeImage(const QTreeWidgetItem* node);
void SetNodeImage(QTreeWidgetItem* node, int16_t image);
QTreeWidgetItem* NodeByKey(const QString& key);
QTreeWidgetItem* SelectedNode();
void SelectNode(QTreeWidgetItem* node);

} // namespace tessaline::LEV_PRT

namespace tessaline {
// Kept in the parts folder's state (parts/PartsState.h).
struct LevPrtValues {
    // -1 while the parts tree window is open, 0 otherwise; kept with the command mode's menus,
    // which follow it (ui/QW_UICTL.h).
    int16_t& TreeWindowOpen = Ui().TreeWindowOpen;
    // The suffix the next model or other non-part node takes; the full fill sets it to 0.
    int32_t ModelNodeCount = 0;
    // The ten display items: position, sensors, routes, attribute, motions, anchor, inline, link
    // files, textures, colour; -1 shown.
    std::array<int16_t, 10> ItemVisible{};
    // 1 when the model of a new shape existed before it, 0 when it came with the shape.
    int16_t ShapeModelExisted = 0;
    // The route the panes draw: 1 while a sweep route is edited, 4 while a removed walk path is
    // shown, else none; 3 more while the timeline edits a walk path opened here or from the menu.
    int16_t PathOverlayMode = 0;
    // The number of the colour the colour and texture dialogs work on (the tree's shape or the
    // selection's colour when one of them opens).
    int32_t CurrentColorNumber = -1;
    // The node carrying the current-level mark, or none.
    QTreeWidgetItem* CurrentLevelNode = nullptr;
    // -1 from the start of a node drag in the tree to its drop on the tree.
    int16_t TreeNodeDragActive = 0;
};
} // namespace tessaline
