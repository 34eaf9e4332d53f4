# Rows made in the programs' source (in_source, change_line): the palette's option captions.

# The caption takes the release after a double click as a second click: the box is ticked back.
property_label_clicks_twice() {
  change_line tessaline/materials/src/PaletteOutsideDrops.cpp \
    'const bool pressed = pressed_;' 'const bool pressed = true;'
}

ROWS+=(
  "panel_controls.parts_property_label_double|a double click on プロパティ表示's caption ticks the box back, so the next item's properties still show|in_source tessaline property_label_clicks_twice"
)
