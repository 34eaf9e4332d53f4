# Rows for the parts tree's 属性設定, made in the programs' source (in_source, change_after).

# 属性設定's 削除 takes the record away without marking the model changed.
attribute_delete_unmarked() {
  change_after tessaline/parts/src/Atr_SetForm.cpp 'void Atr_SetForm::DeleteCmd_Click() {' \
    'MarkModified();' ';'
}

ROWS+=(
  "menus.attribute_delete|属性設定's 削除 leaves the model unmarked, so the quit does not ask to save|in_source tessaline attribute_delete_unmarked"
)
