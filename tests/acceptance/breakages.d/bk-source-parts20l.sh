# Rows for the section editor's rubber band, made in the programs' source (in_source,
# change_line).

# Back on the press, the rubber band keeps drawing the box from before.
section_band_box_left_drawn() {
  change_line tessaline/shapes/creation/Mdl_EditForm_draw.cpp \
    'if (RubberBand == 2 && BandShown) {' \
    'if (RubberBand == 2) {'
}

ROWS+=(
  "toolbars.section_band_back_on_start|the rubber band's box stays drawn with the pointer back on the press|in_source tessaline section_band_box_left_drawn"
)
