# Rows for the navigation panel's material entries, made in the programs' source
# (in_source, change_line).

# The floor material entry shows the wallpapers: the floor is not reached from its own tab.
floor_entry_shows_wallpapers() {
  change_line tessaline/materials/src/NaviModes.cpp \
    'InteriorMaterial("床材設定ナビ", "床材*"' 'InteriorMaterial("床材設定ナビ", "壁紙*"'
}

ROWS+=(
  "navi_materials.floor_material_saved|内装 > 床材 shows the texture palette on its tab 床材, whose texture laid on the floor is kept in the saved model|in_source tessaline floor_entry_shows_wallpapers"
)
