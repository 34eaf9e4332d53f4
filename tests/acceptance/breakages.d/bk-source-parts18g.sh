# Rows for changes the model keeps that a later step must not lose, made in the programs' source
# (in_source, change_line).

# "..." loads the other part's motion over what the page changed of the part it leaves, without
# writing that first.
motion_left_unwritten() {
  change_line tessaline/animation/src/ScheduleForm_motion.cpp \
    'if (EditPart != -1 && Motion.KeyCount > 0)' 'if (false)'
}

ROWS+=(
  "menus.motion_left_for_another|the part left through ... loses what the page changed of its motion|in_source tessaline motion_left_unwritten"
)
