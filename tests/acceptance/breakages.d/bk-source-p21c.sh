# Rows for the parts tree's node drag, made in the programs' source (in_source, change_line).

# The pointer leaving the tree during a node drag is heard as one more move over it, so the
# tree goes on scrolling towards the pointer outside.
tree_leave_as_over() {
  change_line tessaline/parts/src/Lev_WindowForm_drag.cpp \
    'TV_DragOver(false, x, y, over == dragOverTree_ ? 2 : over ? 0 : 1);' \
    'TV_DragOver(false, x, y, over == dragOverTree_ ? 2 : over ? 0 : 2);'
}

ROWS+=(
  "menus.tree_drag_out|the pointer leaving the parts tree heard as a move over it, the tree scrolling on|in_source tessaline tree_leave_as_over"
)
