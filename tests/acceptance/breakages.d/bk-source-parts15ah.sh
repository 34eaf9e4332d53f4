# Rows made in the source (see bk-source.sh for in_source and change_line): the part sheet's
# reflection button.

# The sheet's 映り込み(5)... choice is never counted as a change, so the sheet's OK drops it.
sheet_gloss_dropped() {
  change_line tessaline/parts/src/Prt_AllocateForm.cpp \
    '    envMap_.changed = envMap_.changed || chosen;' '    envMap_.changed = false;'
}

ROWS+=(
  "menus.sheet_reflection|the sheet's 映り込み(5)... choice is dropped by the sheet's OK|in_source tessaline sheet_gloss_dropped"
)
