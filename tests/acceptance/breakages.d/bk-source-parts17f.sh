# A row for the part browser's drag-out, made in the programs' source (in_source, change_line).

# The thumbnail dragged out of K3Dパーツを読み込む's browser hands over no file when it is the
# folder's first one.
browser_drag_first_file_lost() {
  change_line tessaline/materials/src/FileSelectForm_modes.cpp \
    'if (w->SelectedIndex >= 0 && w->SelectedIndex < w->FileCount()) {' \
    'if (w->SelectedIndex > 0 && w->SelectedIndex < w->FileCount()) {'
}

ROWS+=(
  "menus.import_part_dragged|the browser's first thumbnail dragged onto the plan hands over no file|in_source tessaline browser_drag_first_file_lost"
)
