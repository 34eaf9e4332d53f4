# Rows for the walk path edited from the walk, made in the programs' source (in_source,
# change_line).

# The timeline editor closed back to walking leaves the walk's path as the pane painted during
# the walk's entry left it: none, so the plan loses the edited path.
edited_path_dropped() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    'QW_MAIN::SetCurrentWalkPath(edited);' '(void)edited;'
}

ROWS+=(
  "palette_controls.walk_path_edit_keeps_plan|the edited path stays the walk's path|in_source tessaline edited_path_dropped"
)
