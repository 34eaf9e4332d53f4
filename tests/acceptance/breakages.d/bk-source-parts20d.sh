# Rows for the parts property sheet's Cancel and Esc, its lock cancelled, and for the floor tabs a walk greys, made in
# the programs' source (in_source, change_line).

# キャンセル lets the dropped record take back the layer-list switch, and marks nothing changed.
sheet_cancel_drops_level_list() {
  change_line tessaline/parts/src/Prt_AllocateForm.cpp \
    '    if (layerChanged) {' \
    '    if (layerChanged && false) {'
}

# Every focus loss of a placement box checks it, the one of a sheet going away by Esc too.
sheet_escape_checks_box() {
  change_line tessaline/parts/src/Prt_AllocateForm.cpp \
    '        if (!MovedToAnotherControl(static_cast<QFocusEvent*>(event)->reason()))' \
    '        if (false && !MovedToAnotherControl(static_cast<QFocusEvent*>(event)->reason()))'
}

# キャンセル leaves the handles a ticked ロック took away, though the part is no longer locked.
sheet_cancel_keeps_lock_handles() {
  change_line tessaline/parts/src/Prt_AllocateForm.cpp \
    '    if (CurrentSelection().SelectedPart != -1)' \
    '    if (CurrentSelection().SelectedPart == -2)'
}

# A greyed strip keeps the tab left while the lists choose another level.
greyed_strip_keeps_tab() {
  change_line tessaline/ui/src/QW_UICTL_floorlists.cpp \
    '    SelectStripTab(tab, false);' \
    '    SelectStripTab(tab, true);'
}

ROWS+=(
  "menus.part_sheet_cancel_level_list|キャンセル of the sheet loses the 階層リストに表示 switch at the quit|in_source tessaline sheet_cancel_drops_level_list"
  "menus.part_sheet_escape_unchecked|Esc of the sheet checks the X typed and shows the range box|in_source tessaline sheet_escape_checks_box"
  "handles.lock_cancelled|キャンセル after ロック leaves the tile without its turning handle|in_source tessaline sheet_cancel_keeps_lock_handles"
  "menus.walk_floor_tab_follows|the floor tab ダイニング left chosen after a walk took the editing to the top|in_source tessaline greyed_strip_keeps_tab"
)
