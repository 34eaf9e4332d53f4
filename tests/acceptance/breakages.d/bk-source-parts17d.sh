# A row for the parts tree's display items, made in the programs' source (in_source, change_line).

# 表示項目の設定's OK stores every item hidden, those under 表示 too.
display_items_all_hidden() {
  change_line tessaline/parts/src/Lev_ItemSelectForm.cpp \
    'Parts().ItemVisible[static_cast<size_t>(index)] = -1;' \
    'Parts().ItemVisible[static_cast<size_t>(index)] = 0;'
}

ROWS+=(
  "menus.tree_display_items|表示項目の設定's OK stores every item hidden|in_source tessaline display_items_all_hidden"
)
