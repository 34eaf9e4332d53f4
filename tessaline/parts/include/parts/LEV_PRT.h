// LEV_PRT: what the parts tree window shows of the selection while it is open.
#pragma once

#include <cstdint>

namespace tessaline::LEV_PRT {
// -1 while the parts tree window is open, 0 otherwise.
inline int16_t TreeWindowOpen = 0;
// Puts the tree's selection images back; reads the selection fields, so it runs before they
// are cleared.
// least form: the tree window is never open yet, so there is nothing to turn back. Owner:
// parts/, the parts tree.
void ClearNodeHighlight();
// Marks the current level and the selected part in the tree.
// least form: the tree window is never open yet. Owner: parts/, the parts tree.
void MarkCurrentLevelNodes(int32_t level, int32_t part);
// Selects the tree node of the selected shape.
// least form: the tree window is never open yet. Owner: parts/, the parts tree.
void SelectFromTreeNode();
// Removes the tree node of an engine light ("LT" and its index) and refreshes the menus.
// least form: the tree window is never open yet. Owner: parts/, the parts tree.
void RemoveLightNodes(int16_t& light);
} // namespace tessaline::LEV_PRT
