# Rows for the palette texture carried over a pane and on into the parts tree, made in the
# programs' source (in_source, change_line).

# The pane's drag leave into another window keeps the preview and the drag mode.
pane_leave_keeps_preview() {
  change_line tessaline/dragdrop/src/DragParts.cpp \
    'if (LeftForAnotherWindow(Index, X, Y))' \
    'if (false && LeftForAnotherWindow(Index, X, Y))'
}

ROWS+=(
  "panel_controls.tree_texture_drop_across_plan|the pane's drag leave into another window keeps the preview and the drag mode|in_source tessaline pane_leave_keeps_preview"
)
