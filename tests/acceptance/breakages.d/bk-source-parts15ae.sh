# Rows made in the source (see bk-source.sh for in_source and change_line): the search dialog's
# word box, the colour editor's list of names, the sensor dialog's list, the move and copy dialog's
# categories.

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

# The release of the Tab that brought the focus into the sensor list chooses its current entry.
sensor_tab_chooses() {
  change_line tessaline/animation/src/SensorDefineForm.cpp \
    'std::exchange(keyPressedInList_, false) &&' '(std::exchange(keyPressedInList_, false) || true) &&'
}

# The category the focus made current in the move and copy dialog is taken as chosen.
move_focus_chooses() {
  change_line tessaline/materials/src/PartsMoveDialog.cpp \
    'rt::Connect(list, &QListWidget::itemSelectionChanged, this,' \
    'rt::Connect(list, &QListWidget::currentRowChanged, this,' &&
  change_line tessaline/materials/src/PartsMoveDialog.cpp \
    'if (!listing_ && rt::ListIndex(*list) >= 0)' 'if (!listing_)'
}

ROWS+=(
  "palette_search.search_prefix|the search dialog's word box completes the word typed from an earlier search|in_source tessaline search_word_completed"
  "palette_controls.colour_list_rename|the colour editor's name box completes a name typed from another colour's|in_source target:tlplatform typed_combo_completes"
  "menus.sensor_tab|the Tab's release in the sensor list chooses the sensor it made current|in_source tessaline sensor_tab_chooses"
  "palette_controls.copy_from_read_only|the category the focus made current is the copy's destination|in_source tessaline move_focus_chooses"
)
