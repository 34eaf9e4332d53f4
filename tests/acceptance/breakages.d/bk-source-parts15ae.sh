# Rows made in the source (see bk-source.sh for in_source and change_line): the search dialog's
# word box.

# The word box completes a word being typed from the words of earlier searches.
search_word_completed() {
  change_line tessaline/materials/src/Srch_Dialog.cpp \
    'SearchWordCombo->setCompleter(nullptr);' 'SearchWordCombo->setDuplicatesEnabled(false);'
}

ROWS+=(
  "palette_search.search_prefix|the search dialog's word box completes the word typed from an earlier search|in_source tessaline search_word_completed"
)
