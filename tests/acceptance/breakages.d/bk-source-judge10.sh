# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh
# for change_after): the interior styles laid on the floor plan's doors, by ツール > 内装一括変更
# and the navigation's entry. They run against a build whose program folder holds the interior
# styles (Changer/内装) and whose sources hold the house with its doors.

STYLE_DROP=tessaline/dragdrop/src/PackDrops.cpp
STYLE_CLICK=tessaline/materials/src/PaletteDrag.cpp
STYLE_FITTINGS=tessaline/channel/src/CommandForm_styles.cpp

# A style dropped with 部屋ごと is laid on every room's doors, not on the room under the pointer.
interior_drop_whole_house() {
  change_line "$STYLE_DROP" 'CommandForm::SetInteriorMaterial(info.folder, info.name, room);' \
    'CommandForm::SetInteriorMaterial(info.folder, info.name, -1);'
}

# A style meant for one room is laid on the doors of the other rooms.
interior_other_rooms() {
  change_line "$STYLE_FITTINGS" '(targetRoom == -1 || targetRoom == roomPart))' \
    '(targetRoom == -1 || targetRoom != roomPart))'
}

# The fittings are visited but the style's material is not laid on them.
interior_fittings_kept() {
  change_line "$STYLE_FITTINGS" 'Kxi_ChangeMaterial(1, part, roomFlags);' \
    'Kxi_ChangeMaterial(0, part, roomFlags);'
}

# A style clicked with 家全体 is taken as one for a single room (and so changes nothing).
interior_click_as_room() {
  change_line "$STYLE_CLICK" \
    'if (Controls().InterChgTargetOptionRoom && Controls().InterChgTargetOptionRoom->isChecked())' \
    'if (Controls().InterChgTargetOptionRoom && !Controls().InterChgTargetOptionRoom->isChecked())'
}

# A style clicked changes the doors, but its undo step is thrown away.
interior_click_not_recorded() {
  change_after "$STYLE_CLICK" 'void ApplyStyleOfSelectedItem() {' 'Undo().EndRecording();' \
    'Undo().CancelRecording();'
}

ROWS+=(
  "floorplan_house.interior_bulk|a style dropped with 部屋ごと dresses every room's doors|in_source tessaline interior_drop_whole_house"
  "floorplan_house.interior_bulk|a style for one room dresses the other rooms' doors|in_source tessaline interior_other_rooms"
  "floorplan_house.interior_bulk|the style's material is not laid on the doors|in_source tessaline interior_fittings_kept"
  "floorplan_house.interior_bulk|a style clicked with 家全体 is taken as one for a single room|in_source tessaline interior_click_as_room"
  "floorplan_house.interior_bulk|a style clicked is laid on the doors outside the undo history|in_source tessaline interior_click_not_recorded"
  "floorplan_house.interior_bulk_by_navi|a style dropped with 部屋ごと dresses every room's doors|in_source tessaline interior_drop_whole_house"
  "floorplan_house.interior_bulk_by_navi|a style for one room dresses the other rooms' doors|in_source tessaline interior_other_rooms"
)
