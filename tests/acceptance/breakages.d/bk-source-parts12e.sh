# Rows made in the source (see bk-source.sh for in_source and change_line): the texture and parts
# palettes' option captions.

# A click on プロパティ表示's caption leaves a ticked box ticked (the property window closed once).
property_label_keeps_box() {
  change_after tessaline/materials/src/PaletteOutsideDrops.cpp \
    'if (box.checkState() == Qt::Checked) {' 'box.setChecked(false);' 'box.setChecked(true);'
}

ROWS+=(
  "panel_controls.parts_property_label|a click on プロパティ表示's caption leaves the box ticked, so the next item's properties still show|in_source tessaline property_label_keeps_box"
)
