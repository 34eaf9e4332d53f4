# A row for the timeline's 切り取り of a path range, made in the programs' source (in_source,
# change_line).

# 切り取り of a range on the path row fills the clipboard but leaves the keys where they were.
timeline_range_cut_keeps_keys() {
  change_line tessaline/animation/src/ScheduleForm_keys.cpp \
    '            RemoveSelectedPathKeys(n, sum);' \
    '            RemoveSelectedPathKeys(0, sum);'
}

ROWS+=(
  "menus.timeline_cut|切り取り of a path range leaves its keys on the path|in_source tessaline timeline_range_cut_keeps_keys"
)
