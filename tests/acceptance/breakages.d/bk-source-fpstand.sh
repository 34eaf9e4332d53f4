# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh
# for change_after): what the 3D window hands the floor-plan editor over the command channel and
# what it makes of the answers, with the editor's stand-in running (floorplan_peer.py).

EXCHANGE=tessaline/channel/src/CommandForm_dispatch.cpp
SHAPES=tessaline/channel/src/CommandForm_merge.cpp
DIAGNOSIS=tessaline/app/src/diagnosis/Diag_IC.cpp

# The batch exterior change hands the floor-plan editor no style file.
exterior_no_style() {
  change_line "$EXCHANGE" 'SendExteriorChange(getExteriorPath(), sent);' \
    'SendExteriorChange(QString(), sent);'
}

# The exterior shapes the floor-plan editor answers are not moved onto the walls.
exterior_shapes_dropped() {
  change_line "$SHAPES" 'if (source < 0 || model < 0)' 'if (source < 0 || model >= 0)'
}

# The walls keep the exterior shapes of the style before.
exterior_old_shapes_kept() {
  change_line "$SHAPES" '== 0x0A ? 10 : -1;' '== 0x0A ? 10 : 10;'
}

# A style dropped on a pane is not kept as the exterior style: the change asks for the one before.
exterior_drop_not_kept() {
  change_line tessaline/dragdrop/src/PackDrops.cpp \
    'AppState::SetExteriorStyle(style);' 'AppState::SetExteriorStyle(QString());'
}

# A style clicked in the palette is kept as the interior style.
exterior_click_as_interior() {
  change_line tessaline/materials/src/PaletteDrag.cpp \
    'AppState::SetExteriorStyle(style);' \
    'AppState::SetInteriorStyle(style);'
}

# The house handed back to the floor plan names the interior style as its exterior one.
return_other_style() {
  change_after "$EXCHANGE" 'void SendReturnToFloorPlan(int32_t sender) {' \
    'MakeString(AppState::GetExteriorStyle());' 'MakeString(AppState::GetInteriorStyle());'
}

# The interior check names nobody: the person chosen is not handed over.
diagnosis_no_person() {
  change_line "$DIAGNOSIS" 'IssueInteriorCheckCommand(roomNWID_, personName_, TextureCount(),' \
    'IssueInteriorCheckCommand(roomNWID_, QString(), TextureCount(),'
}

# The interior check names the room's part, not the room as the floor plan numbered it.
diagnosis_part_for_room() {
  change_line tessaline/app/src/diagnosis/MainWindow_diag.cpp \
    'result->Execute(part, nwid, person, &form(), &CommandForm::Object());' \
    'result->Execute(part, part, person, &form(), &CommandForm::Object());'
}

# The answer's text is not shown.
diagnosis_text_dropped() {
  change_line "$DIAGNOSIS" 'DiagResultText->setPlainText(text);' \
    'DiagResultText->setPlainText(QString());'
}

# The answer's picture is not written where the result window reads it.
diagnosis_picture_dropped() {
  change_line tessaline/channel/src/CommandForm_checks.cpp '    ReadImageToFile(image);' \
    '    (void)image;'
}

# Brought forward by the channel's answer, the main window leaves its dialogs behind it.
dialogs_left_behind() {
  change_line tessaline/channel/src/CommandForm_requests.cpp '        o->raise();' '        (void)o;'
}

# The house handed back to the floor plan is marked changed whatever the user did.
return_always_changed() {
  change_line "$EXCHANGE" 'MakeCommand(118, Shell().EditFlag != 0 ? 1 : 0);' 'MakeCommand(118, 1);'
}

# The house handed back to the floor plan is marked unchanged whatever the user did.
return_never_changed() {
  change_line "$EXCHANGE" 'MakeCommand(118, Shell().EditFlag != 0 ? 1 : 0);' 'MakeCommand(118, 0);'
}

# The house handed back asks the floor plan to stay behind (its place not to be made active).
return_not_active() {
  change_after "$EXCHANGE" 'void SendReturnToFloorPlan(int32_t sender) {' \
    'MakeWndPlace(show, x, y, w, h, 1);' 'MakeWndPlace(show, x, y, w, h, 0);'
}

# The 3D window stays in front once the floor plan took the house.
return_window_stays() {
  change_after "$EXCHANGE" '間取りに戻る(FinishedProcess:_FILEVIDIVI)の開始' 'ActivateMain(0);' \
    'ActivateMain(1);'
}

# The tally is taken for one that has no floor plan to make it.
totals_without_peer() {
  change_after tessaline/channel/src/CommandForm_dispatch.cpp 'bool OutputSekisanProcess() {' \
    'if (GetModuleDisabled(kPeerVidivi))' 'if (!GetModuleDisabled(kPeerVidivi))'
}

# The floor plan the editor gives for a save is not read: the file keeps the plan it had.
save_plan_dropped() {
  change_after "$EXCHANGE" '間取りデータの受信及びk3d保存の実行(_FILESENDVIDIVI)の開始' \
    'ReadVidivi(-1);' '(void)0;'
}

# The request for the floor plan of a save names no file.
save_request_no_path() {
  change_line "$EXCHANGE" 'MakeString(Channel().m_FilePathForVidivi);' 'MakeString(QString());'
}

ROWS+=(
  "floorplan_peer.save_with_floor_plan|the floor plan the editor gives for the save is not read|in_source tessaline save_plan_dropped"
  "floorplan_peer.save_with_floor_plan|the request for the floor plan names no file|in_source tessaline save_request_no_path"
  "floorplan_peer.plan_return_yes|the house handed back is marked changed whatever was done|in_source tessaline return_always_changed"
  "floorplan_peer.plan_return_yes|the 3D window stays in front once the floor plan took the house|in_source tessaline return_window_stays"
  "floorplan_peer.plan_return_modified|the house handed back is marked unchanged whatever was done|in_source tessaline return_never_changed"
  "floorplan_peer.plan_return_modified|the house handed back asks the floor plan not to come forward|in_source tessaline return_not_active"
  "floorplan_peer.totals_by_floor_plan|the tally is refused as if no floor plan ran|in_source tessaline totals_without_peer"

  "floorplan_peer.exterior_bulk|the batch exterior change hands the floor-plan editor no style file|in_source tessaline exterior_no_style"
  "floorplan_peer.exterior_bulk|the exterior shapes answered are not moved onto the walls|in_source tessaline exterior_shapes_dropped"
  "floorplan_peer.exterior_bulk|the walls keep the exterior shapes of the style before|in_source tessaline exterior_old_shapes_kept"
  "floorplan_peer.exterior_bulk|a style dropped is not kept as the exterior style|in_source tessaline exterior_drop_not_kept"
  "floorplan_peer.exterior_bulk|a style clicked is kept as the interior style|in_source tessaline exterior_click_as_interior"
  "floorplan_peer.exterior_bulk|the house handed back names the interior style as its exterior|in_source tessaline return_other_style"
  "floorplan_peer.interior_diagnosis_answer|the interior check names nobody|in_source tessaline diagnosis_no_person"
  "floorplan_peer.interior_diagnosis_answer|the interior check names the room's part, not its floor-plan id|in_source tessaline diagnosis_part_for_room"
  "floorplan_peer.interior_diagnosis_answer|the answer's text is not shown|in_source tessaline diagnosis_text_dropped"
  "floorplan_peer.interior_diagnosis_answer|the answer's picture is not written for the result window|in_source tessaline diagnosis_picture_dropped"
  "floorplan_peer.interior_diagnosis_answer|the main window, brought forward by the answer, leaves its dialogs behind it|in_source tessaline dialogs_left_behind"
  "floorplan_peer.interior_diagnosis_answer_by_navi|the interior check names nobody|in_source tessaline diagnosis_no_person"
  "floorplan_peer.interior_diagnosis_answer_by_navi|the answer's text is not shown|in_source tessaline diagnosis_text_dropped"
)
