# Rows for a camera click's undo step and the family wizard's delete, each made in the programs'
# source (in_source, change_after).

# A zoom click's undo step closed only by the release's own close, after the window's mode was
# applied: the tool bar's 元に戻す is not offered for it, so pressed straight after the click it
# takes nothing back.
zoom_click_step_closed_late() {
  change_after tessaline/view/src/PaneTools.cpp \
    'if ((!dragged && zoom == ZoomCameraMode::In) || zoom == ZoomCameraMode::Out) {' \
    'ClosePaneRecord();' ''
}

# 家族の好み変更・削除's 削除 takes the person out of its list, but writes the household back as
# the file held it, so she stays a member.
family_delete_not_written() {
  change_after platform/kinwiz/src/kinwiz.cpp 'persons.erase(persons.begin() + r);' \
    'WritePersons(file, persons)' 'WritePersons(file, ReadPersons(file))'
}

ROWS+=(
  "menus.zoom_click_undone|a zoom click's undo step closed after the mode is applied, so 元に戻す straight after it takes nothing back|in_source tessaline zoom_click_step_closed_late"
  "panel_controls.family_delete|削除 takes the person out of the dialog's list, the household file keeping her|in_source libkinwiz.so family_delete_not_written"
)
