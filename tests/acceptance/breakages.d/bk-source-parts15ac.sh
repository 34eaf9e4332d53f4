# A row for the colour palette's item menu, made in the programs' source (in_source, change_line).

# The item menu's guard for file names stops the commands of a colour in use whose name holds a
# slash, so its pop-up's 名称変更 opens nothing.
colour_in_use_name_guarded() {
  change_line tessaline/materials/src/PaletteContextMenu.cpp \
    '    if (!usedColour && !name.isEmpty() && !IsPlainName(name))' \
    '    if (!name.isEmpty() && !IsPlainName(name))'
}

ROWS+=(
  "palette_controls.colour_in_use_rename|the item menu stops a colour in use whose name holds a slash|in_source tessaline colour_in_use_name_guarded"
)
