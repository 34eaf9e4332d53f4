# Rows for a dialog left by Escape with a value typed in one of its fields, made in the programs'
# source (in_source, change_line).

# 光源設定 takes the field left as it closes: the value typed and thrown away reaches the light
# after Cancel has put the lights back.
light_value_taken_when_closing() {
  change_line tessaline/lighting/src/Lit_MainForm2.cpp \
    'return !closing_;' 'return true;'
}

# A shape's property dialog checks the text left in its field as it goes, and warns of its range.
shape_field_checked_when_closing() {
  change_line tessaline/shapes/dialogs/Mdl_ShapeForm.cpp \
    'FocusOut && isVisible() && !closing_)' 'FocusOut && isVisible())'
}

ROWS+=(
  "escape_typed.light_brightness|the 明るさ typed and thrown away by Escape reaches the light after Cancel|in_source tessaline light_value_taken_when_closing"
  "escape_typed.box_width|Escape checks the text left in 幅 and warns of its range|in_source tessaline shape_field_checked_when_closing"
)
