# Rows for the toolbar's view list across level changes, made in the programs' source
# (in_source, change_line).

# Moving up to the top leaves the view list on the entry chosen inside the level.
view_list_kept_going_up() {
  change_line tessaline/parts/src/MainWindow_levels.cpp \
    '// A level left upward names no viewpoint' 'return; //'
}

ROWS+=(
  "toolbars.main_view_list_after_level|the view list stays on the view chosen inside the level after moving to the top|in_source tessaline view_list_kept_going_up"
)
