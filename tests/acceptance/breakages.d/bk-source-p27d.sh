# Rows for a tile texture's real size across length units, made in the programs' source
# (in_source, change_line).

# The real size a texture file keeps in millimetres is handed on as display-unit lengths.
tile_real_size_unconverted() {
  change_line tessaline/materials/src/TilePasteRecord.cpp \
    'if (r.sizeMode == 1 && QW_MAIN::ToDisplayUnit(oneMillimetre) > 0) {' \
    'if (r.sizeMode == -1 && QW_MAIN::ToDisplayUnit(oneMillimetre) > 0) {'
}

ROWS+=(
  "panel_controls.tile_real_size_in_centimetres|a texture file's real size in millimetres laid as centimetres|in_source tessaline tile_real_size_unconverted"
)
