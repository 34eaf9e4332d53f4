# A row for the timeline editor's path deletion, made in the programs' source (in_source,
# change_line).

# 軌跡削除 deletes a path the model had but leaves the model without a change to keep, so the
# quit only asks whether to end and the file keeps the path.
timeline_deleted_path_unmarked() {
  change_line tessaline/animation/src/ScheduleForm.cpp 'if (!IsNewPath)' 'if (IsNewPath)'
}

ROWS+=(
  "menus.timeline_path_deleted|the timeline's 軌跡削除 leaves the model unmarked, so the quit saves nothing|in_source tessaline timeline_deleted_path_unmarked"
)

# 軌跡削除 deletes the path but leaves the main window's path lists as they were, so the walk
# palette goes on offering the path that is gone.
timeline_deleted_path_still_listed() {
  change_line tessaline/animation/src/ScheduleForm.cpp 'MainWindow::Mai_ViewPointToMenu();' '(void)0;'
}

ROWS+=(
  "menus.timeline_path_deleted_walking|the timeline's 軌跡削除 leaves the walk palette's path list as it was|in_source tessaline timeline_deleted_path_still_listed"
)

# 動作削除 deletes the part's motion but leaves the model without a change to keep, so the quit
# only asks whether to end and the file keeps the motion.
timeline_deleted_motion_unmarked() {
  change_line tessaline/animation/src/ScheduleForm.cpp 'if (MotionNewState == 0)' 'if (MotionNewState != 0)'
}

ROWS+=(
  "menus.motion_deleted|the motion editor's 動作削除 leaves the model unmarked, so the quit saves nothing|in_source tessaline timeline_deleted_motion_unmarked"
)
