# A row for the timeline's path list, made in the programs' source (in_source, change_line).

# Enter in the timeline's path name adds the name to its list and chooses it, so the timeline
# asks whether to keep the new path and いいえ takes it away.
timeline_enter_adds_entry() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    '    WalkNameCombo->setInsertPolicy(QComboBox::NoInsert);' \
    '    WalkNameCombo->setInsertPolicy(QComboBox::InsertAtBottom);'
}

ROWS+=(
  "menus.timeline_path_enter|Enter in the timeline's path name adds it to the list and chooses it|in_source tessaline timeline_enter_adds_entry"
)
