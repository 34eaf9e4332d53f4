# Rows for a part moved onto the bottom palette, made in the programs' source (in_source,
# change_line).

# The palette's rectangle, kept in the client area, is met with the pointer taken in the whole
# window: the delete area reaches up into the panes by the menu bar's height.
let_go_above_palette_deleted() {
  change_line tessaline/dragdrop/src/OutsideDrops.cpp \
    'const QPoint at = area && area != &window ? area->mapFrom(&window, inWindow) : inWindow;' \
    'const QPoint at = area && area != &window ? inWindow : inWindow;'
}

ROWS+=(
  "handles.let_go_above_palette|a part let go on the plan just above the bottom palette is moved, not deleted|in_source tessaline let_go_above_palette_deleted"
)
