# Rows for the menu items judged by what their dialog's OK (or their command) does to the view or
# the model, each made in the programs' source (in_source, change_line, change_after).

# 背景設定: the picture chosen is not taken, the plain colour kept as the kind of background.
background_kind_dropped() {
  change_line tessaline/materials/src/PaletteButtons.cpp \
    'ApplyBackgroundChoice(kind, colour, image, fit);' 'ApplyBackgroundChoice(0, colour, image, fit);'
}

# パーツ階層図: every part hung under root, whatever its parent.
tree_parts_under_root() {
  change_line tessaline/parts/src/LEV_PRT_build.cpp \
    'QTreeWidgetItem* node = AddNode(parentKey, key, line.text, image);' \
    'QTreeWidgetItem* node = AddNode(QStringLiteral("P0"), key, line.text, image);'
}

ROWS+=(
  "menus.parts_tree|パーツ階層図 hangs every part under root, whatever its parent|in_source tessaline tree_parts_under_root"
  "menus.background|背景設定's picture chosen and OK keep the plain colour behind the model|in_source tessaline background_kind_dropped"
  "menus.lights|光源設定's 明るさ never reaches the light's colour|in_source tessaline light_colour_dropped"
  "menus.walk_path|軌跡作成 drops a path of fewer than five points|in_source tessaline path_of_three_dropped"
)
