# Rows made in the source (see bk-source.sh for in_source and change_line): the edit handles of
# the selection on the panes.

# The turning handle's angle measured about the selection's own origin (for a drawing read in,
# the drawing's origin) instead of its handle box's middle: a quarter turn about the tile turns
# it by less.
turn_about_the_origin() {
  change_line tessaline/parts/src/PRT_ALOC_drag.cpp \
    'const Vector3D c{sum.x / 2, sum.y / 2, sum.z / 2};' \
    'const Vector3D c{Parts().DragStartPosition.x, Parts().DragStartPosition.y, sum.z / 2};'
}

ROWS+=(
  "handles.quarter_turn|the turning handle's angle is measured about the part's origin, not its middle|in_source tessaline turn_about_the_origin"
)
