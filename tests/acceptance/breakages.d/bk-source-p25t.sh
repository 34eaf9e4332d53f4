# Rows for the version item after typing (in_source, change_line).

# A key typed into a walk slider's box is not taken for the window's last key press: the
# version item then switches the developer menu by the Ctrl, Shift and Alt pressed before it.
typed_key_not_last() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    'SetLastKeyCtrlShiftAlt(Shift == 7);' \
    'if (Shell().CommandMode != CommandMode::WalkThrough || Animation().SliderTextFocus != 1) SetLastKeyCtrlShiftAlt(Shift == 7);'
}

ROWS+=(
  "menus.about_after_walk_box|a key typed into a walk slider's box not taken for the last key press|in_source tessaline typed_key_not_last"
)
