# Rows for the navigation panel's material entries, made in the programs' source
# (in_source, change_line).

# The floor material entry shows the wallpapers: the floor is not reached from its own tab.
floor_entry_shows_wallpapers() {
  change_line tessaline/materials/src/NaviModes.cpp \
    'InteriorMaterial("床材設定ナビ", "床材*"' 'InteriorMaterial("床材設定ナビ", "壁紙*"'
}

# The image exchange forced for a surface that is no exterior wall is kept for the rest of the
# drag: the next surface keeps its old mapping.
exchange_kept_for_the_drag() {
  change_line tessaline/dragdrop/src/MaterialDrops.cpp \
    'replaceMode.Force();' 'Pal_TexForm::SetUseDefault(1);'
}

ROWS+=(
  "navi_materials.floor_material_saved|内装 > 床材 shows the texture palette on its tab 床材, whose texture laid on the floor is kept in the saved model|in_source tessaline floor_entry_shows_wallpapers"
  "navi_materials.exterior_wall_exchange_held_for_its_surface|外装 > 外壁材's image exchange for the floor holds for it alone: the box the same drag reaches next takes the user's 回転 90°|in_source tessaline exchange_kept_for_the_drag"
)
