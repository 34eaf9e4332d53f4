# Rows made in the source (see bk-source.sh for in_source and change_line): a motion played by a
# click in the walk-through.

# The engine draws a part at its own offset, not where the motion played on it stands.
played_motion_not_drawn() {
  change_line platform/kx3d/src/render/renderer.cpp \
    'Multiply(ShownPartMatrix(partId, *p), parent)' 'Multiply(PartMatrix(*p), parent)'
}

# A pane redrawn from its kept picture counts no part motion running, so the walk's ticks stop
# drawing the played motion after its first frame.
kept_picture_counts_no_motion() {
  change_line tessaline/view/src/qw_main/redraw.cpp \
    'int32_t result = View().ActionInProgress;' 'int32_t result = 0;'
}

ROWS+=(
  "menus.motion_played_in_walk|the engine draws a part at its own offset while a motion played on it moves it|in_source target:kx3d played_motion_not_drawn"
  "menus.motion_played_in_walk|a pane redrawn from its kept picture counts no motion running, so the walk stops drawing a played motion|in_source tessaline kept_picture_counts_no_motion"
)
