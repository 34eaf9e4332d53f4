# Rows for 視点呼び出し's その他..., made in the programs' source (in_source, change_line).

# その他の視点 previews and chooses the line the list has chosen: a line only current (the choice
# taken off it by Ctrl with a click) is none.
other_view_current_line_taken() {
  change_line tessaline/view/viewpoints/src/Viw_OtherForm.cpp \
    '    const int row = rt::ListIndex(list);' \
    '    const int row = list.currentRow();'
}

ROWS+=(
  "menus.other_view|その他の視点 previews and chooses the line only current, its choice taken off|in_source tessaline other_view_current_line_taken"
)
