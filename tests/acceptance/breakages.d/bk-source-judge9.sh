# Rows made in the source (see bk-source.sh for in_source and change_line): the interior
# diagnosis's room and family chooser, the rendering client's mail, and the rendering started
# from the navigation and while editing.

DIAG_STEPS=tessaline/app/src/diagnosis/MainWindow_diag.cpp
DIAG_FORMS=tessaline/app/src/diagnosis/Diag_IC.cpp

# A click in the diagnosis picks in the plan pane (not shown), not where the user clicked.
diag_pick_in_plan() {
  change_line "$DIAG_STEPS" 'QW_MAIN::PickWorkPartAt(kPerspectivePane, static_cast<float>(a)' \
    'QW_MAIN::PickWorkPartAt(0, static_cast<float>(a)'
}

# A click on no room goes on to the family chooser as if a room had been taken.
diag_no_room_taken() {
  change_line "$DIAG_STEPS" 'if (nwid == -1) {' 'if (nwid == -2) {'
}

# The chooser's キャンセル goes on to the result window.
diag_cancel_goes_on() {
  change_line "$DIAG_STEPS" 'if (chosen == 0)' 'if (chosen < 0)'
}

# The chooser's 次へ keeps no one as the person chosen.
diag_next_forgets_person() {
  change_line "$DIAG_FORMS" 'SetSelectedFamily(profileName_);' 'SetSelectedFamily(QString());'
}

ROWS+=(
  "floorplan_house.interior_diagnosis|a click in the diagnosis picks in the plan pane, not where it was made|in_source tessaline diag_pick_in_plan"
  "floorplan_house.interior_diagnosis|a click on no room goes on to the family chooser|in_source tessaline diag_no_room_taken"
  "floorplan_house.interior_diagnosis|the family chooser's キャンセル goes on to the result window|in_source tessaline diag_cancel_goes_on"
  "floorplan_house.interior_diagnosis|the family chooser's 次へ keeps no one as the person chosen|in_source tessaline diag_next_forgets_person"
)

# The rendering client's メール送信 attaches a picture of the rendered one's size with none of
# its points (black).
client_mail_blank() {
  change_line rendrix/src/picture_mail.cpp 'if (!WritePictureJpeg(picture, path))' \
    'if (!WritePictureJpeg(CDib(picture.GetDimensions().first, picture.GetDimensions().second, 24), path))'
}

ROWS+=(
  "companions_more.rendered_picture_mail|the client's mail attaches a black picture of the rendered one's size|in_source rendrix client_mail_blank"
)

# ナビ's 高品質レンダリング turns the camera to the view from straight above before it renders.
navi_rendering_from_above() {
  change_line tessaline/materials/src/NaviModes.cpp 'RaytraceFileMenu_Click();' \
    'Mai_FixedViewChange(2), RaytraceFileMenu_Click();'
}

# "レンダリングしながら、編集する" taken the other way round: checked, the main window hides while
# the client runs; cleared, it stays up.
render_exec_mode_reversed() {
  change_line tessaline/documents/src/OutsidePrograms.cpp 'if (info.ExecMode != 0) {' \
    'if (info.ExecMode == 0) {'
}

# The method dialog keeps "レンダリングしながら、編集する" as checked (cleared) whatever the box says.
render_exec_box_kept_as() {
  change_line tessaline/documents/src/RenderDialog.cpp \
    'info.ExecMode = k.methodId == 1 ? k.execMode : 0;' "info.ExecMode = k.methodId == 1 ? $1 : 0;"
}
render_exec_box_always_on() { render_exec_box_kept_as 1; }
render_exec_box_always_off() { render_exec_box_kept_as 0; }

ROWS+=(
  "navi_each.rendering_result|高品質レンダリング turns the camera to the view from above before it renders|in_source tessaline navi_rendering_from_above"
  "navi_each.rendering_result|the rendering's scene written from a camera a metre above the perspective's eye|in_source tessaline render_camera_raised"
  "companions_more.rendering_beside_editing|レンダリングしながら、編集する taken the other way round|in_source tessaline render_exec_mode_reversed"
  "companions_more.rendering_beside_editing|レンダリングしながら、編集する kept as cleared whatever the box says|in_source tessaline render_exec_box_always_off"
  "companions_more.rendering_hides_editing|レンダリングしながら、編集する taken the other way round|in_source tessaline render_exec_mode_reversed"
  "companions_more.rendering_hides_editing|レンダリングしながら、編集する kept as checked whatever the box says|in_source tessaline render_exec_box_always_on"
)

# ナビ's インテリア診断 starts the diagnosis as the palette's button does, keeping the camera and the
# layout: the rooms are not laid out from above in the perspective alone.
navi_diagnosis_keeps_view() {
  change_line tessaline/materials/src/NaviModes.cpp 'InteriorCheckStep(0, 0, 0);' \
    'InteriorCheckStep(0, 1, 1);'
}

ROWS+=(
  "floorplan_house.interior_diagnosis_by_navi|ナビ's インテリア診断 keeps the camera and the layout|in_source tessaline navi_diagnosis_keeps_view"
  "floorplan_house.interior_diagnosis_by_navi|a click in the diagnosis picks in the plan pane, not where it was made|in_source tessaline diag_pick_in_plan"
  "floorplan_house.interior_diagnosis_by_navi|the family chooser's 次へ keeps no one as the person chosen|in_source tessaline diag_next_forgets_person"
)

# The family chooser names a person's interior styles only when there are two or more.
diag_single_style_unnamed() {
  change_line "$DIAG_FORMS" 'if (db.StyleCount(i) > 0) {' 'if (db.StyleCount(i) > 1) {'
}

ROWS+=(
  "floorplan_house.interior_diagnosis|ツール > インテリア診断 keeps the camera and the layout|in_source tessaline navi_diagnosis_keeps_view"
  "floorplan_house.interior_diagnosis|the family chooser names a person's one style not at all|in_source tessaline diag_single_style_unnamed"
)
