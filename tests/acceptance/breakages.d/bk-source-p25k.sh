# Rows made in the programs' source (in_source, change_line): the palette's option captions.

# The caption takes the release after a double click as a second click: the box is ticked back.
property_label_clicks_twice() {
  change_line tessaline/materials/src/PaletteOutsideDrops.cpp \
    'const bool pressed = pressed_;' 'const bool pressed = true;'
}

ROWS+=(
  "panel_controls.parts_property_label_double|a double click on プロパティ表示's caption ticks the box back, so the next item's properties still show|in_source tessaline property_label_clicks_twice"
)

# Adding a colour file asks about the name as typed, not the file the save writes.
colour_file_asks_typed_name() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    'NormaliseFileName(SaveFileName->text(), fileAtOpening_, addFlag);' 'SaveFileName->text();'
}

ROWS+=(
  "palette_controls.colour_new_same_file|a colour file named without its .qwc and confirmed with Enter is written over without the question|in_source tessaline colour_file_asks_typed_name"
)
