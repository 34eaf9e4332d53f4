# A row for the palette settings dialog, made in the programs' source (in_source, change_line).

# パレット設定's 削除 takes off the row that only has the keyboard's focus, chosen or not.
settings_delete_unchosen() {
  change_line tessaline/materials/src/Pal_FileForm.cpp \
    'return l ? rt::ListIndex(*l) : -1;' \
    'return l ? l->currentRow() : -1;'
}

ROWS+=(
  "palette_controls.settings_list_focus|パレット設定's 削除 takes off a folder the user did not choose|in_source tessaline settings_delete_unchosen"
)
