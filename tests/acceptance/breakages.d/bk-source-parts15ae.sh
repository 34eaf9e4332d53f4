# Rows made in the source (see bk-source.sh for in_source and change_line): the search dialog's
# word box, the colour editor's list of names.

# The word box completes a word being typed from the words of earlier searches.
search_word_completed() {
  change_line tessaline/materials/src/Srch_Dialog.cpp \
    'SearchWordCombo->setCompleter(nullptr);' 'SearchWordCombo->setDuplicatesEnabled(false);'
}

# The suite's editable combo boxes complete a name being typed from their lists' names.
typed_combo_completes() {
  change_line platform/qtforms/src/TypedCombo.cpp \
    'combo.setCompleter(nullptr);' 'combo.setDuplicatesEnabled(false);'
}

ROWS+=(
  "palette_search.search_prefix|the search dialog's word box completes the word typed from an earlier search|in_source tessaline search_word_completed"
  "palette_controls.colour_list_rename|the colour editor's name box completes a name typed from another colour's|in_source target:tlplatform typed_combo_completes"
)
