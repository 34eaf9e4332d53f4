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

# A style clicked has its undo step cancelled, which takes the change back with it.
interior_click_not_recorded() {
  change_after "$STYLE_CLICK" 'void ApplyStyleOfSelectedItem() {' 'Undo().EndRecording();' \
    'Undo().CancelRecording();'
}

# A pick in a pane looks at the part hit alone, not at the parts it lies in: a drop on a door
# finds no room.
pick_part_alone() {
  change_line tessaline/view/src/qw_main/units.cpp \
    'for (int32_t q = p; q > 0; q = Kxi_GetParentPartsIndex(q)) {' \
    'for (int32_t q = p; q > 0; q = -1) {'
}

ROWS+=(
  "floorplan_house.interior_bulk|a drop on a door finds no room: the pick looks at the part hit alone|in_source tessaline pick_part_alone"
  "floorplan_house.interior_bulk|a style dropped with 部屋ごと dresses every room's doors|in_source tessaline interior_drop_whole_house"
  "floorplan_house.interior_bulk|a style for one room dresses the other rooms' doors|in_source tessaline interior_other_rooms"
  "floorplan_house.interior_bulk|the style's material is not laid on the doors|in_source tessaline interior_fittings_kept"
  "floorplan_house.interior_bulk|a style clicked with 家全体 is taken as one for a single room|in_source tessaline interior_click_as_room"
  "floorplan_house.interior_bulk|a style clicked has its undo step cancelled, the change with it|in_source tessaline interior_click_not_recorded"
  "floorplan_house.interior_bulk_by_navi|a style dropped with 部屋ごと dresses every room's doors|in_source tessaline interior_drop_whole_house"
  "floorplan_house.interior_bulk_by_navi|a style for one room dresses the other rooms' doors|in_source tessaline interior_other_rooms"
)

# The setback check's display of the site's setback lines (ツール > 斜線チェック and the
# navigation's entry), on the house that keeps them.
SETBACK_OBJECT=tessaline/channel/src/ShasenObject.cpp
SETBACK_SWITCH=tessaline/materials/src/MainWindow_palette_checks.cpp

# The part that keeps the setback lines is looked for under another kind: none is found.
setback_source_other_kind() {
  change_line "$SETBACK_OBJECT" 'constexpr int32_t kSourceKind = 6;' 'constexpr int32_t kSourceKind = 7;'
}

# The display is built from the wall group's own blocks, which hold no setback lines.
setback_script_from_group() {
  change_line "$SETBACK_OBJECT" 'if (load && load(sourcePart_, partsIndex_) != 0) {' \
    'if (load && load(wallGroup_, partsIndex_) != 0) {'
}

# The end of the check lets go of the display without taking it out of the model.
setback_kept_at_end() {
  change_line "$SETBACK_SWITCH" '        Shasen().shasenObject.reset();' \
    '        (void)Shasen().shasenObject.release();'
}

ROWS+=(
  "floorplan_house.setback_check|the part that keeps the setback lines is looked for under another kind|in_source tessaline setback_source_other_kind"
  "floorplan_house.setback_check|the setback lines are read from the wall group, which holds none|in_source tessaline setback_script_from_group"
  "floorplan_house.setback_check|the end of the check leaves the setback lines in the model|in_source tessaline setback_kept_at_end"
  "floorplan_house.setback_check_by_navi|the setback lines are read from the wall group, which holds none|in_source tessaline setback_script_from_group"
  "floorplan_house.setback_check_by_navi|the end of the check leaves the setback lines in the model|in_source tessaline setback_kept_at_end"
)
