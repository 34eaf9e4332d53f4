# A row for the palette settings dialog's folder lists, made in the programs' source
# (in_source, change_line).

# パレット設定 lists a kind's library folders after its first: the program's own library, first
# in the list, is not shown, so ＯＫ after 追加 stores the added folder in its place.
settings_list_without_first() {
  change_line tessaline/materials/src/Pal_FileForm.cpp \
    'list << folder;' 'if (n > 0) list << folder;'
}

ROWS+=(
  "palette_controls.settings_add_beside_installed|パレット設定 leaves out the program's own library, and ＯＫ after 追加 drops it from the palette|in_source tessaline settings_list_without_first"
)
