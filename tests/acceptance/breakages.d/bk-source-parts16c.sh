# A row for the delete by a drop onto the bottom palette, made in the programs' source
# (in_source, change_line).

# The move's own placement record is kept open when the part is let go over the palette: the
# delete then follows as a second undo step, and 元に戻す puts the table back where the drag
# left it, not where it stood.
palette_drop_keeps_the_move() {
  change_line tessaline/dragdrop/src/OutsideDrops.cpp \
    'Undo().CancelRecording();' 'Undo().InRecording();'
}

ROWS+=(
  "handles.drop_on_palette|the move of a part let go over the palette stays an undo step before its delete|in_source tessaline palette_drop_keeps_the_move"
)
