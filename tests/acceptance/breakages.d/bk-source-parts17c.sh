# A row for the floor tabs' list of parts kept in the model, made in the programs' source
# (in_source, change_line).

# The part goes on the floor tabs and off them, but the model is not marked changed: the quit
# asks nothing, and the model opened again has lost the change.
level_list_not_marked() {
  change_line tessaline/dragdrop/src/DragParts.cpp \
    'QW_UICTL::SelectAllocateLayer(sel.LevelPart);' 'QW_UICTL::SelectAllocateLayer(sel.LevelPart); return;'
}

ROWS+=(
  "menus.add_to_level_list_saved|the part put on the floor tabs leaves the model unmarked, so the quit does not ask to save it|in_source tessaline level_list_not_marked"
)
