# A row for the palette tab's folder commands, made in the programs' source (in_source, change_line).

# フォルダの削除 deletes the folder only when its question is answered いいえ.
tab_folder_delete_on_no() {
  change_line tessaline/materials/src/Pal_NameForm.cpp \
    'kConfirm) == platform::IDYES)' \
    'kConfirm) == platform::IDNO)'
}

ROWS+=(
  "palette_controls.tab_folder_add_delete|フォルダの削除 answered はい keeps the folder and its tab|in_source tessaline tab_folder_delete_on_no"
)
