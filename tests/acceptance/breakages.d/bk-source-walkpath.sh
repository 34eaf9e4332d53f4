# Rows made in the source (see bk-source.sh for in_source and change_line): 軌跡作成 while the
# walk is under way.

# 軌跡作成 leaving the layout alone once the walk has begun: with the perspective alone on show
# there is no plan to click the path on.
walk_path_keeps_one_pane() {
  change_line tessaline/view/viewpoints/src/Viw_LinePath.cpp \
    '    if (!on) {' '    if (!on && Shell().CommandMode != CommandMode::WalkThrough) {'
}

ROWS+=(
  "toolbars.walk_path_from_one_pane|軌跡作成 while walking leaves the perspective alone on show, with no plan to click the path on|in_source tessaline walk_path_keeps_one_pane"
)
