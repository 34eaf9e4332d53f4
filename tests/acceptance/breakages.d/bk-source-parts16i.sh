# Rows for the arrow keys of the plan, made in the programs' source (in_source, change_line).

# On the plan Up moves the selected part upward (along Z) instead of along Y.
plan_arrow_up_along_z() {
  change_line tessaline/view/src/PaneKeys.cpp \
    '        grid3 = {h * step, v * step, 0};' \
    '        grid3 = {h * step, 0, v * step};'
}

ROWS+=(
  "handles.arrow_steps|the plan's Up moves the part along Z|in_source tessaline plan_arrow_up_along_z"
)
