# Rows for the brightness field of the lights palette's panel, made in the programs' source
# (in_source, change_line).

# Enter in a field of the panel is used up and the field is not handled: the light keeps its
# brightness.
panel_enter_not_handled() {
  change_line tessaline/lighting/src/LightViewControl.cpp \
    '    ParamText_LostFocus(index);' '    (void)index;'
}

# A menu opened while a field has the focus counts as leaving the field: the field is written
# again as a step of its own, and the menu's undo takes back only that step.
panel_popup_is_a_leave() {
  change_line tessaline/lighting/src/LightFormKit.cpp \
    'r != Qt::PopupFocusReason && r' 'r != Qt::NoFocusReason && r'
}

ROWS+=(
  "palette_controls.light_brightness_field|Enter in a field of the lights palette's panel is used up without handling the field|in_source tessaline panel_enter_not_handled"
  "palette_controls.light_brightness_field|a menu opened over a field of the lights palette's panel writes the field again, so its undo takes back only that|in_source tessaline panel_popup_is_a_leave"
)
