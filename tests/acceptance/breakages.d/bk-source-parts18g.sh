# Rows for changes the model keeps that a later step must not lose, made in the programs' source
# (in_source, change_line).

# A range list written into the model leaves the document unmarked: the quit asks nothing, and
# the model file keeps no range.
range_not_marked() {
  change_line tessaline/output/src/OutPutRange_list.cpp \
    '    MarkModified();' '    (void)0;'
}

# "..." loads the other part's motion over what the page changed of the part it leaves, without
# writing that first.
motion_left_unwritten() {
  change_line tessaline/animation/src/ScheduleForm_motion.cpp \
    'if (EditPart != -1 && Motion.KeyCount > 0)' 'if (false)'
}

# The parts chooser takes its part from clicks alone: a line chosen by the keyboard after a click
# leaves the clicked line's part the result.
chooser_clicks_only() {
  change_line tessaline/parts/src/PartsListForm.cpp \
    'rt::Connect(PartsList, &QListWidget::itemSelectionChanged, this,' 'rt::Connect(PartsList, &QListWidget::itemClicked, this,'
}

ROWS+=(
  "menus.route_keyboard|the parts chooser gives the clicked line's part, not the one chosen after it by the keyboard|in_source tessaline chooser_clicks_only"
  "outputs_table.range_kept_at_quit|a range registered leaves the model unmarked, so the quit does not ask to save it|in_source tessaline range_not_marked"
  "menus.motion_left_for_another|the part left through ... loses what the page changed of its motion|in_source tessaline motion_left_unwritten"
)
