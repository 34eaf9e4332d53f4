# A row for a part's display switch kept in the model, made in the programs' source
# (in_source, change_line).

# The selected part hidden by 選択パーツの表示／非表示切替 leaves the model unmarked: the quit asks
# nothing, and the model file keeps the part shown.
hide_part_not_marked() {
  change_line tessaline/parts/src/MainWindow_editcmds.cpp \
    'Kxi_SetPartsDisp(part, hide ? 0 : 1);' 'Kxi_SetPartsDisp(part, hide ? 0 : 1); QW_MAIN::RedrawAllViews(); return;'
}

ROWS+=(
  "menus.hide_part_saved|the part hidden by its switch leaves the model unmarked, so the quit does not ask to save it|in_source tessaline hide_part_not_marked"
)
