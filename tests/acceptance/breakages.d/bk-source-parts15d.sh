# A row for the texture panel's paste size, made in the programs' source (in_source, change_line).

# 貼り付け倍率を上げる steps the paste size down instead of up.
tile_step_up_down() {
  change_line tessaline/materials/src/Tex_Tile.cpp \
    'ApplySizeIndex(int16_t(TileState().SizeIndex + 1));' \
    'ApplySizeIndex(int16_t(TileState().SizeIndex - 1));'
}

ROWS+=(
  "panel_controls.tile_size|貼り付け倍率を上げる lays the dropped texture smaller|in_source tessaline tile_step_up_down"
)
