# Rows for the views a dropped viewpoint record brings back (in_source, change_line).

# キャンセル in 視点数値設定 takes a deleted view back into the model, yet the view lists keep
# what the deletion left.
easy_cancel_lists_kept() {
  change_line tessaline/parts/src/Viw_EasyForm.cpp \
    'MainWindow::RefreshViewLists();' 'QW_MAIN::RefreshAllViews();'
}

ROWS+=(
  "menus.easy_delete_cancelled|the view lists not refilled after 視点数値設定's キャンセル took a deleted view back|in_source tessaline easy_cancel_lists_kept"
)

# The walk-round tour raises the eye to 2000 in the display unit, not to 2000 mm.
round_walk_floor_in_unit() {
  change_line tessaline/ui/src/QW_UICTL_locus.cpp \
    'perUnit > 0 ? float(2000 / perUnit) : 2000.0f' 'perUnit > 0 ? 2000.0f : 2000.0f'
}

ROWS+=(
  "menus.round_walk_in_metres|the walk-round tour's 2 m floor taken as 2000 of the display unit|in_source tessaline round_walk_floor_in_unit"
)

# A path action dragged alone stops a column after the column of the action before it, not a
# column after where that action lies.
action_drag_limit_by_columns() {
  change_line tessaline/animation/src/ScheduleForm_path.cpp \
    'previous != -1 ? Acts.TimePos[size_t(previous)] * fps + CellWidth : 0.0;' \
    'previous != -1 ? ActionColumn(d, previous) * CellWidth + CellWidth : 0.0;'
}

ROWS+=(
  "menus.action_drag_keeps_a_column|a path action's drag limit taken from its neighbour's column|in_source tessaline action_drag_limit_by_columns"
)

# An action added on an existing part row takes the part of the row above it (none for the
# first row).
action_row_part_shifted() {
  change_line tessaline/animation/src/ScheduleForm_keys.cpp \
    'part = RowParts[size_t(y / RowHeight + 1)];' 'part = RowParts[size_t(y / RowHeight)];'
}

ROWS+=(
  "menus.action_drag_keeps_a_column|an action added on a part row given the part of the row above|in_source tessaline action_row_part_shifted"
)
