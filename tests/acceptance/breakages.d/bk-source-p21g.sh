# Rows for the dialogs' access keys, made in the programs' source (in_source, change_line).

# プレビュー chosen by Alt+P presses the button with the focus left where it was: the opening
# typed into W is not read before the wall is previewed, and the preview then shows the old one
# in W in its place.
wall_preview_key_keeps_focus() {
  change_line platform/qtforms/src/Form.cpp \
    '        button->setFocus(Qt::ShortcutFocusReason);' \
    '        return false;'
}

ROWS+=(
  "menus.wall_preview_by_key|プレビュー by Alt+P leaves the focus in W, so the wall previewed keeps the door it had|in_source target:tlplatform wall_preview_key_keeps_focus"
)
