# A row for the palette's 名称変更 of a texture, made in the programs' source (in_source,
# change_line).

# OK of the rename dialog takes every new name for the old one: it closes and renames nothing.
rename_takes_any_name_as_unchanged() {
  change_line tessaline/materials/src/PartsReNameForm.cpp \
    '    if (typed.compare(oldName, Qt::CaseInsensitive) == 0) {' \
    '    if (!typed.isNull()) {'
}

ROWS+=(
  "palette_controls.texture_popup_rename|名称変更's OK closes the dialog and renames nothing|in_source tessaline rename_takes_any_name_as_unchanged"
)
