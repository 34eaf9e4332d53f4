# Rows for the colour dialog's refraction list, made in the programs' source (in_source,
# change_line).

# Enter in the refraction list is swallowed, as in a value field, instead of reaching OK.
refraction_enter_swallowed() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    '&& leave_ && onEnter_) {' '&& leave_) {'
}

# The preset chosen goes into the dialog's record only, not to the colour.
refraction_preset_not_applied() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    '// dialog stores nothing more at OK, and Cancel gives the colour back as for any change.' \
    '// dialog stores nothing more at OK, and Cancel gives the colour back as for any change.
    return;'
}

ROWS+=(
  "palette_controls.colour_refraction_enter|Enter in the refraction list does not press OK|in_source tessaline refraction_enter_swallowed"
  "palette_controls.colour_refraction_enter|the refraction preset chosen is not given to the colour|in_source tessaline refraction_preset_not_applied"
)
