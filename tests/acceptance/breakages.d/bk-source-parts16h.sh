# Rows for the timeline's 追加 and 削除 on the path row, made in the programs' source (in_source,
# change_line).

# 追加 puts the new view key at half the cursor's time.
timeline_add_at_half_time() {
  change_line tessaline/animation/src/ScheduleForm_keys.cpp \
    '                                              double(PathCursorX) / CellWidth / FramesPerSecond);' \
    '                                              double(PathCursorX) / CellWidth / FramesPerSecond / 2);'
}

# 削除 of a view key leaves the key before it its own duration: every later key moves earlier.
timeline_delete_drops_duration() {
  change_line tessaline/animation/src/ScheduleForm_keys.cpp \
    '                                         k.Bank, k.Distance, k.Duration + d);' \
    '                                         k.Bank, k.Distance, k.Duration + 0 * d);'
}

# 削除 of a single view key goes on while two keys are left.
timeline_delete_below_two_keys() {
  change_line tessaline/animation/src/ScheduleForm_keys.cpp \
    '            if (PickedItem < 0 || Kxi_GetLeadPointNum(EditPath) <= 2)' \
    '            if (PickedItem < 0 || Kxi_GetLeadPointNum(EditPath) < 2)'
}

ROWS+=(
  "menus.timeline_add_delete|追加 puts the view key at half the cursor's time|in_source tessaline timeline_add_at_half_time"
  "menus.timeline_add_delete|削除 of a view key drops its duration from the path|in_source tessaline timeline_delete_drops_duration"
  "menus.timeline_add_delete|削除 of a single view key leaves a path of one key|in_source tessaline timeline_delete_below_two_keys"
)
