# Rows made in the source (see bk-source.sh for in_source and change_line): the toolbars' camera
# modes and layouts, and the navigation entries' views.

# change_after FILE ANCHOR OLD NEW: the first line holding OLD after the line holding ANCHOR
# (the start of a function, say) has it replaced by NEW; fails unless exactly one line holds
# ANCHOR and OLD follows it.
change_after() {
  local file=$1 anchor=$2 old=$3 new=$4
  ANCHOR=$anchor OLD=$old NEW=$new "$PY" - "$file" <<'CHANGE'
import os, sys
path = sys.argv[1]
anchor, old, new = os.environ["ANCHOR"], os.environ["OLD"], os.environ["NEW"]
lines = open(path, encoding="utf-8").read().split("\n")
starts = [i for i, line in enumerate(lines) if anchor in line]
assert len(starts) == 1, "%s: %d lines hold %r" % (path, len(starts), anchor)
hit = next(i for i in range(starts[0], len(lines)) if old in lines[i])
lines[hit] = lines[hit].replace(old, new)
open(path, "w", encoding="utf-8").write("\n".join(lines))
CHANGE
}

NAVIGATE=tessaline/view/src/VIW_MAIN_navigate.cpp

# 移動: the pan follows the pointer the other way.
pan_reversed() {
  change_line "$NAVIGATE" 'PanView(3, View().PickedPoint, s.Direction, pressX, pressY, x, y);' \
    'PanView(3, View().PickedPoint, s.Direction, x, y, pressX, pressY);'
}

# ズーム: a drag up walks the camera away from what it looks at.
approach_reversed() {
  change_after "$NAVIGATE" 'Walking nearer leaves a parallel picture unchanged' \
    'Kxi_WalkAlong(4, &e, &d, s.Fov, s.Bank, s.Distance, dx, pressY - y);' \
    'Kxi_WalkAlong(4, &e, &d, s.Fov, s.Bank, s.Distance, dx, y - pressY);'
}

# 見回す: the camera carried round its look-at point instead of turning where it stands.
look_orbits() {
  change_line "$NAVIGATE" 'Kxi_WalkAlong(mode, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);' \
    'Kxi_WalkAlong(mode == 5 ? 3 : mode, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);'
}

# 回転: the camera carried round what it looks at the other way.
orbit_reversed() {
  change_line "$NAVIGATE" 'Kxi_RotateViewAgainstSelection(&e, &d, s.Distance, &kp, dx, dy);' \
    'Kxi_RotateViewAgainstSelection(&e, &d, s.Distance, &kp, -dx, dy);'
}

ROWS+=(
  "toolbars.perspective_move|移動's drag pans the view the other way|in_source tessaline pan_reversed"
  "toolbars.perspective_zoom|ズーム's drag up walks the camera away|in_source tessaline approach_reversed"
  "toolbars.perspective_look_around|見回す's drag carries the camera round its look-at point|in_source tessaline look_orbits"
  "toolbars.perspective_orbit|回転's drag carries the camera round the other way|in_source tessaline orbit_reversed"
  "toolbars.walk_scroll|the scroll drag moves the plan the other way|in_source tessaline scroll_reversed"
)

# The main toolbar's layout buttons each choosing another layout of the View menu's.
BAR_EVENTS=tessaline/app/src/controls/MainWindow_toolbar_events.cpp
layout_as() {
  change_line "$BAR_EVENTS" "Run(\"SplitAMenu\", $1);" "Run(\"SplitAMenu\", $2);"
}
one_pane_plan() { layout_as 2 3; }
two_panes_four() { layout_as 0 1; }
four_panes_two() { layout_as 1 0; }

ROWS+=(
  "toolbars.main_one_pane|パース図表示 shows the plan alone|in_source tessaline one_pane_plan"
  "toolbars.main_two_panes|二面図表示 lays out four panes|in_source tessaline two_panes_four"
  "toolbars.main_four_panes|四面図表示 lays out the plan and the perspective|in_source tessaline four_panes_two"
)

# The navigation entries each setting one thing of their view wrong.
NAVI=tessaline/materials/src/NaviModes.cpp
interior_bulk_view() {
  change_after "$NAVI" 'void ShowInteriorBulkChangeNavi() {' 'Mai_FixedViewChange(7);' \
    'Mai_FixedViewChange(8);'
}
wallpaper_view() {
  change_line "$NAVI" 'InteriorMaterial("壁紙設定ナビ", "壁紙*", RoofDisplay::Hidden, 7);' \
    'InteriorMaterial("壁紙設定ナビ", "壁紙*", RoofDisplay::Hidden, 8);'
}
lights_layout() {
  change_line "$NAVI" 'SplitAMenu_CB(1, 0);' 'SplitAMenu_CB(0, 0);'
}
walk_walls() {
  change_after "$NAVI" 'void ShowWalkPalette(bool walk) {' 'Walls(0);' 'Walls(2);'
}
floor_parts_view() {
  change_line "$NAVI" 'Mai_FixedViewChange(floor ? 2 : 7);' 'Mai_FixedViewChange(floor ? 7 : 2);'
}
exterior_bulk_view() {
  change_after "$NAVI" 'void ShowExteriorBulkChangeNavi() {' 'Mai_FixedViewChange(9);' \
    'Mai_FixedViewChange(7);'
}
exterior_round_walls() {
  change_after "$NAVI" 'void ShowExteriorCheckNavi() {' 'Walls(0);' 'Walls(2);'
}

ROWS+=(
  "navi_each.interior_bulk|内装一括変更 turns the camera to 斜め右から45°|in_source tessaline interior_bulk_view"
  "navi_each.wallpaper|壁紙 turns the camera to 斜め右から45°|in_source tessaline wallpaper_view"
  "navi_each.lights|照明 lays out the plan and the perspective|in_source tessaline lights_layout"
  "navi_each.walk_start|開始 hides every wall|in_source tessaline walk_walls"
  "navi_each.floor_parts|床に置く turns the camera to 斜め左から45°|in_source tessaline floor_parts_view"
  "navi_each.exterior_bulk|外装一括変更 turns the camera to 斜め左から45°|in_source tessaline exterior_bulk_view"
  "navi_each.exterior_round|外観を回る hides every wall|in_source tessaline exterior_round_walls"
)

# The bar's プロパティ: the 幅 typed in the box's dialog dropped before it reaches the box.
shape_field_dropped() {
  change_line tessaline/shapes/dialogs/Mdl_ShapeForm.cpp '    Component(o, group, index) = checked;' \
    '    (void)checked;'
}

# The bar's 視点登録: the view stored with half the camera's angle.
registered_half_angle() {
  change_after tessaline/view/viewpoints/src/Viw_NameForm.cpp \
    'Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, current);' \
    'QW_UTIL::SetViewByDirection(1, index, e, d, fov, bank, dist, name.toStdString());' \
    'QW_UTIL::SetViewByDirection(1, index, e, d, fov / 2, bank, dist, name.toStdString());'
}

ROWS+=(
  "toolbars.main_properties|the 幅 typed in the box's dialog dropped before it reaches the box|in_source tessaline shape_field_dropped"
  "toolbars.main_register_view|視点登録 stores the view with half the camera's angle|in_source tessaline registered_half_angle"
)

# The text plug-in: only the first letter typed made into the part.
text_first_letter() {
  change_line plugins/glyphplug/src/GlyphBuild.cpp 'for (const QChar ch : s.text) {' \
    'for (const QChar ch : s.text.left(1)) {'
}

# The perspective print: the plan's picture printed in its place.
print_plan_picture() {
  change_line tessaline/output/src/PrintCommands.cpp \
    'QW_MAIN::SaveViewImageToFile(pane, final, outW, outH, 0);' \
    'QW_MAIN::SaveViewImageToFile(0, final, outW, outH, 0);'
}

ROWS+=(
  "companions_more.text_letters|the text plug-in makes the first letter typed only|in_source glyphplug text_first_letter"
  "outputs_more.print_pdf_drawn|パース図を印刷 prints the plan's picture|in_source tessaline print_plan_picture"
)

# 立つ位置と見る方向を決める: the camera turned away from the point clicked to look at.
two_points_look_away() {
  change_line tessaline/view/viewpoints/src/Viw_TwoPnt.cpp \
    'direction = {(t.x - e.x) / l, (t.y - e.y) / l, 0};' \
    'direction = {(e.x - t.x) / l, (e.y - t.y) / l, 0};'
}

ROWS+=(
  "toolbars.plan_two_points|the two clicks' camera looks away from the second point|in_source tessaline two_points_look_away"
)

# The bar's modes and switches, judged by an act in them: breakages of the menu's rows
# (bk-source-menus.sh) that the bar's buttons run as well.
ROWS+=(
  "toolbars.main_grid_snap|shapes drawn on the plan snap to the grid with グリッド吸着 off|in_source tessaline snap_always"
  "toolbars.main_measure|メジャー's distance across taken between the wrong coordinates of its points|in_source tessaline measure_mixed"
  "toolbars.plan_camera_drag|カメラドラッグ's drag on the plan taken with its axes swapped|in_source tessaline camera_drag_swapped"
  "toolbars.main_effects|特殊効果's ワイヤーフレーム and OK ticking シェーディング表示 off, the faces staying shaded|in_source tessaline shading_kept"
  "toolbars.main_print|パース図印刷 prints the plan's picture|in_source tessaline print_plan_picture"
)

# 選択解除: the shape being edited not fixed in the engine, so the engine keeps it selected (its
# handles stay).
deselected_shape_kept() {
  change_line tessaline/parts/src/PRT_ALOC.cpp '        Kxi_FixShape(s.ShapeModel, s.ShapeNumber);' \
    '        Kxi_FixShape(s.ShapeModel, -1);'
}

# 光源設定: the 明るさ typed never reaching the light's colour.
light_colour_dropped() {
  change_line tessaline/lighting/src/Lit_MainForm2.cpp '            e.record.diffuse[i] = colour_[i];' \
    '            (void)colour_[i];'
}

# 開く: the file chosen in the dialog not handed to the open.
open_chosen_dropped() {
  change_after tessaline/documents/src/OpenDocument.cpp 'void OpenMenu_Click() {' \
    'if (!OpenRequest(path)) {' 'if (!OpenRequest(QString())) {'
}

# The elevation bars: 背面図 keeping the front, 左側面図 keeping the right side.
back_kept_front() {
  change_line tessaline/view/src/ViewBarState.cpp 'side = button == 0 ? 0 : -1;' \
    'side = button == 1 ? 0 : -1;'
}
left_kept_right() {
  change_line tessaline/view/src/ViewBarState.cpp 'side = button == 1 ? 0 : -1;' \
    'side = button == 0 ? 0 : -1;'
}

ROWS+=(
  "toolbars.handles_deselected|選択解除 leaves the shape unfixed, the engine keeping it selected|in_source tessaline deselected_shape_kept"
  "toolbars.main_lights|光源設定's 明るさ never reaches the light's colour|in_source tessaline light_colour_dropped"
  "toolbars.main_open|開く hands the open no file name|in_source tessaline open_chosen_dropped"
  "toolbars.elevation_back|背面図 keeps the front|in_source tessaline back_kept_front"
  "toolbars.elevation_front|正面図 keeps the back|in_source tessaline back_kept_front"
  "toolbars.elevation_left|左側面図 keeps the right side|in_source tessaline left_kept_right"
  "toolbars.elevation_right|右側面図 keeps the left side|in_source tessaline left_kept_right"
)

# 軌跡作成: a path of fewer than five points dropped.
path_of_three_dropped() {
  change_after tessaline/view/viewpoints/src/Viw_LinePath.cpp 'bool CreateWalkPath() {' \
    'if (View().LinePath.PointCount < 2)' 'if (View().LinePath.PointCount < 5)'
}

ROWS+=(
  "toolbars.walk_path|軌跡作成 drops a path of fewer than five points|in_source tessaline path_of_three_dropped"
)

# 選択: the selection mode entered as the idle mode, in which the pane modes (拡大) go on.
select_as_idle() {
  change_after tessaline/parts/src/MainWindow_editcmds.cpp 'void EditModeMenu_Click() {' \
    ': CommandMode::Select);' ': CommandMode::Idle);'
}

ROWS+=(
  "toolbars.main_select|選択 enters the idle mode, the mode of 拡大 going on|in_source tessaline select_as_idle"
  "toolbars.perspective_select|選択 enters the idle mode, the mode of 拡大 going on|in_source tessaline select_as_idle"
)

# The curtain made for a selected window centred on the window's end, not its middle.
curtain_off_centre() {
  change_line tessaline/documents/src/CurtainWizard.cpp \
    'KxVec3 at{(f.lo.x + f.hi.x) / 2 * f.size.x, f.lo.y * f.size.y' \
    'KxVec3 at{f.hi.x * f.size.x, f.lo.y * f.size.y'
}

ROWS+=(
  "companions_more.curtain_on_window|the curtain made for the selected window centred on its end|in_source tessaline curtain_off_centre"
)

# The polygon plug-in: the outline entered handed to the part's section mirrored across its x
# axis.
polygon_mirrored() {
  change_line plugins/polyplug/src/SolidBuild.cpp \
    'pull.QWSectionParam::AddVertex(static_cast<float>(p.x) / w, static_cast<float>(p.y) / h, 0);' \
    'pull.QWSectionParam::AddVertex(static_cast<float>(p.x) / w, -static_cast<float>(p.y) / h, 0);'
}

ROWS+=(
  "companions_more.polygon_outline|the polygon plug-in's outline handed to the part mirrored across its x axis|in_source polyplug polygon_mirrored"
)

# 平面図・立面図を印刷: the plan's picture drawn from below the model instead of above it.
print_plan_from_below() {
  change_line tessaline/output/src/PrintViewImages.cpp \
    'kRows[5] = {{0, 0}, {0, 180}, {0, 90}, {0, -90}, {90, -90}};' \
    'kRows[5] = {{0, 0}, {0, 180}, {0, 90}, {0, -90}, {-90, -90}};'
}

ROWS+=(
  "outputs_more.print_plan_pdf|the printed plan drawn from below the model|in_source tessaline print_plan_from_below"
)

# The texture palette's tile slider: the size shown, the texture dropped last left as it was.
tile_not_resized() {
  change_line tessaline/materials/src/Tex_Tile.cpp \
    '            materials::DropRequestsTable().ResizeDroppedTexture();' '            (void)0;'
}

ROWS+=(
  "palettes_more.tile_slider|the tile slider's size never reaches the texture dropped last|in_source tessaline tile_not_resized"
)

# The walk palette's 目の高さ: the eye moved by the change the other way.
eye_height_reversed() {
  change_line tessaline/animation/src/WalkSliderTexts.cpp '        toEye.z += height - old;' \
    '        toEye.z -= height - old;'
}

ROWS+=(
  "panel_controls.walk_eye_height|目の高さ entered moves the eye the other way|in_source tessaline eye_height_reversed"
)

ROWS+=(
  "toolbars.main_perspective_correction|透視モード ticks あおり補正, the engine's tilt correction left off|in_source tessaline tilt_correction_dropped"
)
ROWS+=(
  "toolbars.main_roof|屋根・天井's 非表示 giving the ceiling level's parts the draw type of すべて表示|in_source tessaline roof_hidden_kept_drawn"
)
ROWS+=(
  "toolbars.modelling_wall_hole|壁穴あけモード cuts the opening half as wide as the window|in_source tessaline opening_half_wide"
)

# The walk's カメラドラッグ: the drag on the plan taken with its axes swapped while walking.
walk_drag_swapped() {
  change_after tessaline/view/src/PaneTools.cpp '} else if (View().NavigationDragActive) {' \
    'VIW_MAIN::WalkInPane(pane, x, y);' 'VIW_MAIN::WalkInPane(pane, y, x);'
}

ROWS+=(
  "toolbars.walk_camera_drag|the walk's camera drag on the plan taken with its axes swapped|in_source tessaline walk_drag_swapped"
  "toolbars.walk_two_points|the two clicks' camera looks away from the second point|in_source tessaline two_points_look_away"
)

# 動画ファイル出力: every frame drawn at the walk's start.
video_frames_still() {
  change_line tessaline/animation/src/VideoOutput.cpp \
    'const double t = job.Start + static_cast<double>(i) / job.FramesPerSecond;' \
    'const double t = job.Start;'
}

# The walk palette's video button: a press of the right button left to do nothing.
video_button_left_only() {
  change_line tessaline/animation/src/WalkPalette.cpp \
    'AVCmd_MouseUp(button, shift, x, y);' \
    'if (button == 1) AVCmd_MouseUp(button, shift, x, y);'
}

ROWS+=(
  "palette_controls.walk_video_right_button|the video button's right-button press starts nothing|in_source tessaline video_button_left_only"
)

ROWS+=(
  "palette_controls.walk_video_button|the video's frames all drawn at the walk's start|in_source tessaline video_frames_still"
  "outputs_more.video_avi|the video's frames all drawn at the walk's start|in_source tessaline video_frames_still"
)

# 貼り付け設定's OK: the rotation chosen not kept.
paste_rotation_dropped() {
  change_line tessaline/materials/src/Pal_TexFormWindow.cpp \
    'Materials().Pal_rotate = RotateCombo->currentIndex() * 90;' \
    'Materials().Pal_rotate = RotateCombo->currentIndex() * 0;'
}

ROWS+=(
  "panel_controls.paste_settings|貼り付け設定's OK drops the rotation chosen|in_source tessaline paste_rotation_dropped"
)

# The family read at start: each member listed without her name.
family_names_dropped() {
  change_line tessaline/shell/src/diagnosis/PreferenceDB.cpp \
    'persons_.push_back(Person{n, n, {}, styles});' \
    'persons_.push_back(Person{n, QString(), {}, styles});'
}

ROWS+=(
  "panel_controls.family_add|the members read at start listed without their names|in_source tessaline family_names_dropped"
)

# The elevations' pictures for the prints: the fourth taken from the third's side.
print_elevation_side() {
  change_line tessaline/output/src/PrintViewImages.cpp \
    'kRows[5] = {{0, 0}, {0, 180}, {0, 90}, {0, -90}, {90, -90}};' \
    'kRows[5] = {{0, 0}, {0, 180}, {0, 90}, {0, 90}, {90, -90}};'
}

# The CAD export proposes 無題 for a model that has a name.
cad_name_untitled() {
  change_line tessaline/documents/src/OutsidePrograms.cpp \
    'const QString base = Shell().FilePath.isEmpty()' 'const QString base = !Shell().FilePath.isEmpty()'
}

ROWS+=(
  "outputs_more.print_elevations_pdf|one elevation's print picture taken from the opposite side|in_source tessaline print_elevation_side"
  "outputs_table.cad_views_proposed|the CAD export proposes 無題 for the model opened|in_source tessaline cad_name_untitled"
)

# The walk palette's 壁を通り抜ける: the menu ticked, the walker still stopped by what it meets.
pass_through_kept_off() {
  change_line tessaline/animation/src/MainWindow_walk.cpp \
    'Kxi_SetWalkThroughMode(on ? 0 : 1, kind);' 'Kxi_SetWalkThroughMode(1, kind);'
}

ROWS+=(
  "panel_controls.walk_pass_through|the palette's 壁を通り抜ける ticks the menu, the walker still stopped by what it meets|in_source tessaline pass_through_kept_off"
)

# The main bar's view list: the view after the one chosen taken.
view_list_next() {
  change_line tessaline/app/src/controls/MainWindow_toolbar_events.cpp \
    'MainToolBar_ViewComboSelect(entry);' 'MainToolBar_ViewComboSelect(int16_t(entry + 1));'
}

# The spin beside it: its lower arrow stepping two views on.
view_spin_two() {
  change_line tessaline/app/src/controls/MainWindow_toolbar_events.cpp \
    'next = int16_t(current + 1);' 'next = int16_t(current + 2);'
}

ROWS+=(
  "toolbars.main_view_list|the bar's view list takes the view after the one chosen|in_source tessaline view_list_next"
  "toolbars.main_view_spin|the spin's lower arrow steps two views on|in_source tessaline view_spin_two"
)

# 光源移動: the light chosen moved against the drag.
light_moved_back() {
  change_line tessaline/lighting/src/LightViewControl.cpp \
    'Kxi_MoveLight(pane, entry_.light, &p1, &p2);' 'Kxi_MoveLight(pane, entry_.light, &p2, &p1);'
}

ROWS+=(
  "toolbars.perspective_light_move|光源移動's drag moves the light chosen against the drag|in_source tessaline light_moved_back"
)

# 軌跡編集's OK: the path keeps the name it had, whatever the editor's list shows.
path_name_kept() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    'WalkNameCombo->currentText().toStdString());' 'std::string(n));'
}

ROWS+=(
  "palette_controls.walk_path_edit|軌跡編集's OK keeps the path's old name|in_source tessaline path_name_kept"
)
