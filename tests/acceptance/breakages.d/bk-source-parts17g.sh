# A row for the view deletion's choice, made in the programs' source (in_source, change_line).

# A list's choice read as its current row, selected or not: a row whose choice Ctrl and a click
# took off still counts as chosen.
list_choice_current_row() {
  change_line platform/qtforms/src/ListIndex.cpp \
    'return item && item->isSelected() ? list.currentRow() : -1;' \
    'return item ? list.currentRow() : -1;'
}

ROWS+=(
  "menus.delete_view_unchosen|a list's choice taken off by Ctrl and a click still counts as chosen|in_source target:tlplatform list_choice_current_row"
)
