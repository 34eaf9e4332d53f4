# Rows for shape creation by mouse across the panes, made in the programs' source
# (in_source, change_line).

# A press on another pane goes on the round of a perspective base only once its base was taken:
# a base drawn back to its start keeps the round, and the other panes ignore every drag.
round_kept_on_other_pane() {
  change_line tessaline/shapes/creation/MDL_MAIN_create.cpp \
    '} else if (pane != Shapes().CreatePane) {' \
    '} else if (Shapes().CreatePane == kPerspective && pane != kPerspective && Shapes().CreateStep > 1) {'
}

# A new press on the pane of a base drawn back to its start goes on from the given-up base's start.
given_up_base_kept() {
  change_line tessaline/shapes/creation/MDL_MAIN_create.cpp \
    'if (Shapes().CreateStep == 1 && Shapes().DragLineType == -1 && pane == Shapes().CreatePane) {' \
    'if (false) {'
}

ROWS+=(
  "creation_rounds.perspective_given_up|a base drawn back to its start on the perspective keeps the round, and the plan ignores the next drags|in_source tessaline round_kept_on_other_pane"
  "creation_rounds.plan_given_up|a new drag on the plan after a base drawn back to its start draws its box from the given-up start|in_source tessaline given_up_base_kept"
)
