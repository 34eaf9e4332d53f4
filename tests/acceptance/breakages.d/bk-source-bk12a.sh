# Rows for a camera click's undo step, the family wizard's delete, the thumbnail settings'
# background, the daylight check's scene, the walk path drawn on the plan and the lights list's
# right click, each made in the programs' source (in_source, change_line, change_after).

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

# サムネイル用一括設定's background preset chosen and OK: the scene given the other preset's colour.
thumbnail_other_background() {
  change_line tessaline/output/src/ThumbSet.cpp 'Kxi_SetBackColor(3, kBackColors[BackColorOption]);' \
    'Kxi_SetBackColor(3, kBackColors[1 - BackColorOption]);'
}

# A scene preset applied without its background (the daylight check's standard noon lights) laying
# its background all the same when the mask names the part lights.
preset_background_by_part_lights() {
  change_line tessaline/lighting/src/ScenePreset.cpp \
    'if ((mask & kMaskBackground) && data_.backgroundFlags != 0) {' \
    'if ((mask & kMaskPartLights) && data_.backgroundFlags != 0) {'
}

# The current walk path drawn over the elevations alone: the plan (the engine's pane 2, the one
# looking down) left out.
walk_path_not_on_plan() {
  change_line platform/kx3d/src/render/diagrams.cpp 'if (pane < 0 || pane > 2)' \
    'if (pane < 0 || pane > 1)'
}

# A right button's release on a name of the lights palette's list passed on to the list's ground,
# which takes it for a click beside the names and clears the choice.
check_list_right_release_passed_on() {
  change_after tessaline/lighting/src/CheckListControl.cpp \
    'void CheckTextControl::mouseReleaseEvent(QMouseEvent* event) {' 'event->accept();' \
    'event->ignore();'
}

ROWS+=(
  "toolbars.perspective_light_move_after_right_click|a right click on the chosen light's name clears the choice, so 光源移動's drag moves nothing|in_source tessaline check_list_right_release_passed_on"
  "menus.timeline_route|the walk path chosen in the timeline drawn over the elevations, not over the plan|in_source target:kx3d walk_path_not_on_plan"
  "menus.thumbnail_settings|the background preset chosen and OK gives the scene the other preset's colour|in_source tessaline thumbnail_other_background"
  "navi_each.daylight_background|夏's noon lights lay the preset's background too, the mask's part lights taken for it|in_source tessaline preset_background_by_part_lights"
  "menus.zoom_click_undone|a zoom click's undo step closed after the mode is applied, so 元に戻す straight after it takes nothing back|in_source tessaline zoom_click_step_closed_late"
  "panel_controls.family_delete|削除 takes the person out of the dialog's list, the household file keeping her|in_source target:kinwiz family_delete_not_written"
)
