# Rows for the lights palette's list and group choice, made in the programs' source (in_source,
# change_after).

# The list measures its items on the size it had before its first showing: filled while the
# palette is still hidden, its items get no width and their names do not show.
check_list_measured_unfitted() {
  change_after tessaline/lighting/src/CheckListControl.cpp 'item->SetValue(value);' \
    '    FitToControl();' '    ;'
}

# A group switched by its check picture is not remembered as the palette's choice: the next
# showing of the list page comes back to the group chosen before.
toggled_group_not_remembered() {
  change_after tessaline/lighting/src/LightViewControl.cpp \
    'void LightViewControl::ToggleNodeByClick' '    RememberClickedNode(node);' '    ;'
}

ROWS+=(
  "palette_controls.light_group_choice|the lights list measured on its size before its first showing|in_source tessaline check_list_measured_unfitted"
  "palette_controls.light_group_choice|a group switched by its check picture is not remembered as the choice|in_source tessaline toggled_group_not_remembered"
)
