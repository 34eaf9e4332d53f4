# Rows for a palette drag let go off the panes, made in the programs' source (in_source,
# change_line).

# Let go over the palette's tabs, the drag previews as over the palette instead of ending there:
# the part it loaded for the panes stays in the model.
part_let_go_on_tabs_kept() {
  change_line tessaline/materials/src/PaletteButtons.cpp \
    'rt::SetDragTarget(&w, nullptr, [](QWidget*, float, float) { Picture1_DragDrop(); });' \
    'rt::SetDragTarget(&w, nullptr, [](QWidget*, float, float) { Picture1_DragOver(); });'
}

ROWS+=(
  "handles.part_let_go_on_tabs|a part dragged onto the plan and let go over the palette's tabs stays in the model|in_source tessaline part_let_go_on_tabs_kept"
)
