# Rows for the plan's pop-up entry ここに視線を移動, made in the programs' source (in_source,
# change_line).

# The look to a point leaves the plan where it was: only the elevations take the point.
look_here_plan_kept() {
  change_line tessaline/view/src/LookTo.cpp \
    '} else if (pane >= 0 && pane <= 2) {' \
    '} else if (pane >= 0 && pane <= 1) {'
}

# An undo takes back the record's model changes but leaves the plan where the look moved it.
look_here_undo_kept() {
  change_line platform/kx3d/src/undo.cpp \
    'if (r.orthoBefore != r.orthoAfter)' \
    'if (r.orthoBefore != r.orthoAfter && redo)'
}

ROWS+=(
  "menus.look_here|ここに視線を移動 on the plan leaves the plan's centre where it was|in_source tessaline look_here_plan_kept"
  "menus.look_here|元に戻す after ここに視線を移動 leaves the plan moved|in_source target:kx3d look_here_undo_kept"
)
