# Rows of the kind in_source (its helpers in bk-source.sh) for the menu items whose dialogs,
# modes and switches are judged by what they do to the model or the view.

# change_text FILE OLD NEW: the one place of FILE (of the worktree) that holds OLD, which may
# run over several lines, replaced by NEW; fails unless exactly one place holds it.
change_text() {
  local file=$1 old=$2 new=$3
  OLD=$old NEW=$new "$PY" - "$file" <<'CHANGE'
import os, sys
path = sys.argv[1]
old, new = os.environ["OLD"], os.environ["NEW"]
text = open(path, encoding="utf-8").read()
assert text.count(old) == 1, "%s: %d places hold %r" % (path, text.count(old), old)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
CHANGE
}

# A shape dialog's size field written into the size beside it (幅 into 奥行).
shape_field_beside() {
  change_line tessaline/shapes/dialogs/Mdl_ShapeForm.cpp \
    '    Component(o, group, index) = checked;' '    Component(o, group, (index + 1) % 3) = checked;'
}

# A shape dialog's キャンセル taken as its OK: the values typed and previewed kept.
shape_cancel_as_ok() {
  change_text tessaline/shapes/dialogs/Mdl_ShapeForm.cpp \
    $'void Mdl_ShapeForm::CancelCmd_Click() {\n    CancelSteps(true);' \
    $'void Mdl_ShapeForm::CancelCmd_Click() {\n    OKCmd_Click();'
}

ROWS+=(
  "menus.properties|プロパティ's 幅 written into the box's 奥行|in_source tessaline shape_field_beside"
  "menus.properties|プロパティ's キャンセル taken as OK, the values typed and previewed kept|in_source tessaline shape_cancel_as_ok"
)

# 色設定's values kept in the dialog, never given to the shape's colour.
colour_not_applied() {
  change_text tessaline/materials/src/Col_MainForm2.cpp \
    $'    Materials().ColorApplied = 1;\n    if (Materials().CurrentIndex != -1) {' \
    $'    Materials().ColorApplied = 1;\n    if (Materials().CurrentIndex == -2) {'
}

# 色設定's キャンセル taken as its OK: the colour typed kept.
colour_cancel_as_ok() {
  change_text tessaline/materials/src/Col_MainForm2.cpp \
    $'void Dialog::CancelCmd_Click() {\n    Col_Reset();' $'void Dialog::CancelCmd_Click() {\n    OKCmd_Click();\n    return;'
}

ROWS+=(
  "menus.colour|色設定's values never given to the shape's colour|in_source tessaline colour_not_applied"
  "menus.colour|色設定's キャンセル taken as OK, the colour typed kept|in_source tessaline colour_cancel_as_ok"
)

# テクスチャ設定's texture made from the file, never laid on the shape.
texture_not_laid() {
  change_line tessaline/materials/src/Tex_MainProForm.cpp \
    '    TextureDialogKit::LayTexture(Target(), texture);' '    (void)texture;'
}

# テクスチャ設定's キャンセル taken as its OK: the texture previewed kept.
texture_cancel_as_ok() {
  change_text tessaline/materials/src/Tex_MainProForm.cpp \
    $'void Dialog::CancelCmd_Click() {\n    RestoreTarget();' $'void Dialog::CancelCmd_Click() {\n    OKCmd_Click();\n    return;'
}

ROWS+=(
  "menus.texture|テクスチャ設定's texture never laid on the shape|in_source tessaline texture_not_laid"
  "menus.texture|テクスチャ設定's キャンセル taken as OK, the texture previewed kept|in_source tessaline texture_cancel_as_ok"
)

# 環境設定's OK keeping the grid's interval in force, not the one typed.
grid_interval_kept() {
  change_line tessaline/app/src/settings/Env_MainForm_engine.cpp \
    '    Kxi_SetGridInterval(gridInterval_);' '    Kxi_GetGridInterval(&gridInterval_);'
}

# 環境設定's キャンセル taken as its OK.
environment_cancel_as_ok() {
  change_text tessaline/app/src/settings/Env_MainForm.cpp \
    $'void Env_MainForm::CancelCmd_Click() {\n    env_detail::ReloadSearchPaths();\n    CloseDialog();' \
    $'void Env_MainForm::CancelCmd_Click() {\n    OKCmd_Click();\n    return;\n    CloseDialog();'
}

ROWS+=(
  "menus.environment|環境設定's OK keeps the grid's interval in force, not the one typed|in_source tessaline grid_interval_kept"
  "menus.environment|環境設定's キャンセル taken as OK|in_source tessaline environment_cancel_as_ok"
)

# Shapes drawn on the plan snapping to the grid whether グリッド吸着 is ticked or not.
snap_always() {
  change_line tessaline/shapes/creation/MDL_MAIN_create.cpp \
    'if (view::Engine().GetGridMode() & 1) {' 'if (view::Engine().GetGridMode() >= 0) {'
}

ROWS+=(
  "menus.grid_snap|shapes drawn on the plan snap to the grid with グリッド吸着 unticked|in_source tessaline snap_always"
)

# 重力あり ticked while a dragged part stays at its height.
gravity_skipped() {
  change_text tessaline/parts/src/PRT_ALOC_drag.cpp \
    $'    if (CurrentSelection().GravityOn != 0)\n        DropOnSurface(p);' \
    $'    if (CurrentSelection().GravityOn != 0)\n        (void)p;'
}

ROWS+=(
  "menus.gravity|重力あり ticked, a dragged part never dropped onto what lies below|in_source tessaline gravity_skipped"
)

# A camera mode's drag on the perspective doing what another mode's does: camera_mode_as FROM TO.
camera_mode_as() {
  change_line tessaline/view/src/VIW_MAIN_navigate.cpp \
    '        const int16_t mode = Shell().PerspectiveViewMode;' \
    "        const int16_t mode = Shell().PerspectiveViewMode == $1 ? $2 : Shell().PerspectiveViewMode;"
}
walk_as_look() { camera_mode_as 0 5; }
horizontal_as_vertical() { camera_mode_as 1 2; }
vertical_as_horizontal() { camera_mode_as 2 1; }
zoom_as_look() { camera_mode_as 4 5; }
look_as_zoom() { camera_mode_as 5 4; }
orbit_as_look() { camera_mode_as 8 5; }

ROWS+=(
  "menus.camera_walk|移動モード's drag turns the camera as まわりを見るモード's does|in_source tessaline walk_as_look"
  "menus.camera_horizontal|水平移動モード's drag moves the camera as 垂直移動モード's does|in_source tessaline horizontal_as_vertical"
  "menus.camera_vertical|垂直移動モード's drag moves the camera as 水平移動モード's does|in_source tessaline vertical_as_horizontal"
  "menus.camera_zoom|ズームモード's drag turns the camera as まわりを見るモード's does|in_source tessaline zoom_as_look"
  "menus.camera_look_around|まわりを見るモード's drag moves the camera as ズームモード's does|in_source tessaline look_as_zoom"
  "menus.camera_orbit|まわりから見るモード's drag turns the camera as まわりを見るモード's does|in_source tessaline orbit_as_look"
)

# 新規形状作成方法の設定's OK keeping the height rule the dialog opened with.
creation_height_rule_kept() {
  change_line tessaline/shapes/creation/ModelCreateDefaultForm.cpp \
    '            Shapes().ModelDefaultHeightSW = i;' '            Shapes().ModelDefaultHeightSW = kept_.heightRule;'
}

# 新規形状作成方法の設定's キャンセル taken as its OK.
creation_cancel_as_ok() {
  change_text tessaline/shapes/creation/ModelCreateDefaultForm.cpp \
    $'void ModelCreateDefaultForm::CancelCommand_Click() {\n    CancelSteps(true);' \
    $'void ModelCreateDefaultForm::CancelCommand_Click() {\n    OKCommand_Click();'
}

ROWS+=(
  "menus.new_shape_method|新規形状作成方法の設定's OK keeps the height rule it opened with|in_source tessaline creation_height_rule_kept"
  "menus.new_shape_method|新規形状作成方法の設定's キャンセル taken as OK|in_source tessaline creation_cancel_as_ok"
)

# 配置基準位置の設定's fields checked, their values never given to the base planes.
base_plane_dropped() {
  change_line tessaline/parts/src/AllocateBaseForm.cpp \
    '        SetBasePosition(p);' '        SetBasePosition(CurrentSelection().BasePosition);'
}

# 配置基準位置の設定's キャンセル leaving the base planes as typed.
base_plane_cancel_keeps() {
  change_line tessaline/parts/src/AllocateBaseForm.cpp '    SetBasePosition(position_);' '    (void)position_;'
}

ROWS+=(
  "menus.placing_base|配置基準位置の設定's values never given to the base planes|in_source tessaline base_plane_dropped"
  "menus.placing_base|配置基準位置の設定's キャンセル leaves the base planes as typed|in_source tessaline base_plane_cancel_keeps"
)

# お気に入りに追加's OK taken as its キャンセル: nothing written to the favourites.
favourite_dropped() {
  change_line tessaline/documents/src/SaveDocument.cpp \
    '            if (!ok) {' '            if (!ok || mode_ == kSaveFavourite) {'
}

ROWS+=(
  "menus.favourite|お気に入りに追加's OK taken as キャンセル, the part never written to the favourites|in_source tessaline favourite_dropped"
)

# ロック ticked while the shape stays unlocked.
lock_not_set() {
  change_line tessaline/parts/src/MainWindow_editcmds.cpp \
    '        MDL_MAIN::SetCurrentShapeLock(lock);' '        MDL_MAIN::SetCurrentShapeLock(0);'
}

# 選択解除 leaving the selection as it was.
deselect_skipped() {
  change_text tessaline/parts/src/MainWindow_editcmds.cpp \
    $'    CancelPickModes();\n    PRT_ALOC::ClearSelection();' $'    CancelPickModes();\n    (void)0;'
}

ROWS+=(
  "menus.lock|ロック ticked, the shape left unlocked|in_source tessaline lock_not_set"
  "menus.deselect|選択解除 leaves the selection as it was|in_source tessaline deselect_skipped"
)

# 選択モード telling its guidance while the making mode it was chosen in stays.
select_mode_kept() {
  change_text tessaline/parts/src/MainWindow_editcmds.cpp \
    $'        DefaultPointer();\n    const auto& s = CurrentSelection();\n    QW_UICTL::SetCommandMode(s.SelectedPart != -1' \
    $'        DefaultPointer();\n    const auto& s = CurrentSelection();\n    QW_UICTL::SetCommandMode(Shell().CommandMode != CommandMode::Idle ? Shell().CommandMode : s.SelectedPart != -1'
}

ROWS+=(
  "menus.select_mode|選択モード tells its guidance, the making mode staying|in_source tessaline select_mode_kept"
)

# メジャーモード's distance across taken between the wrong coordinates of its two points.
measure_mixed() {
  change_line tessaline/view/src/Measuring.cpp \
    'const float dx = std::fabs(p.x - q.x), dy' 'const float dx = std::fabs(p.x - q.y), dy'
}

ROWS+=(
  "menus.measure|メジャーモード's distance across taken between the wrong coordinates of its points|in_source tessaline measure_mixed"
)

ROWS+=(
  "menus.colour_edit|the colour dialog's values never given to the colour|in_source tessaline colour_not_applied"
  "menus.colour_edit|the colour dialog's キャンセル taken as OK, the colour typed kept|in_source tessaline colour_cancel_as_ok"
)

# 下層パーツの作成's new part named as the dialog proposes, not as typed.
child_part_name_kept() {
  change_line tessaline/parts/src/Prt_NameForm.cpp \
    '    Kxi_SetPartsName(n, name.toUtf8().constData());' '    Kxi_SetPartsName(n, "新規パーツ");'
}

ROWS+=(
  "menus.child_part|下層パーツの作成's part named as proposed, not as typed|in_source tessaline child_part_name_kept"
)

# 2点指示視点設定's look taken across the axes (the way to the second click mirrored).
two_points_mirrored() {
  change_line tessaline/view/viewpoints/src/Viw_TwoPnt.cpp \
    '    direction = {(t.x - e.x) / l, (t.y - e.y) / l, 0};' '    direction = {(t.y - e.y) / l, (t.x - e.x) / l, 0};'
}

ROWS+=(
  "menus.two_points|2点指示視点設定 looks along the clicks' way mirrored across the axes|in_source tessaline two_points_mirrored"
)

# 断面's back cut placed four times as far as clicked.
section_back_far() {
  change_line tessaline/view/src/clsSection.cpp '    Kxi_SetFixedFarClip(f);' '    Kxi_SetFixedFarClip(f * 4);'
}

ROWS+=(
  "menus.section|断面's back cut placed four times as far as clicked|in_source tessaline section_back_far"
)

# 視点削除's 削除 closing its dialog with the view left in the model.
view_not_deleted() {
  change_line tessaline/view/viewpoints/src/Viw_RemoveForm.cpp '        Kxi_DeleteView(1, chosen_);' '        (void)chosen_;'
}

ROWS+=(
  "menus.delete_view|視点削除's 削除 leaves the view in the model|in_source tessaline view_not_deleted"
)

# パーツ配置基準点設定's ends taken each as the other (左端 gives the right end).
origin_ends_swapped() {
  change_line tessaline/parts/src/Prt_OriginForm.cpp \
    'choice == 1 ? hi : choice == 2 ? lo : 0.0;' 'choice == 1 ? lo : choice == 2 ? hi : 0.0;'
}

ROWS+=(
  "menus.placing_point|パーツ配置基準点設定's 左端 and 右端 taken each as the other|in_source tessaline origin_ends_swapped"
)

# 0°（平行投影） named in the menu while the camera keeps its perspective projection.
parallel_kept_perspective() {
  change_line tessaline/view/src/MainWindow_projection.cpp \
    '    Kxi_SetProjectionMode(0, 0, 1);' '    Kxi_SetProjectionMode(0, 0, 0);'
}

ROWS+=(
  "menus.fovy_parallel|0°（平行投影） named in the menu, the projection kept perspective|in_source tessaline parallel_kept_perspective"
)

# カメラドラッグモード's drag on the plan taken with its axes swapped.
camera_drag_swapped() {
  change_line tessaline/view/src/VIW_MAIN_navigate.cpp '        WalkInPane(pane, x, y);' '        WalkInPane(pane, y, x);'
}

ROWS+=(
  "menus.pane_camera_drag|カメラドラッグモード's drag on the plan taken with its axes swapped|in_source tessaline camera_drag_swapped"
)

# パース図上移動方向 keeps the plane chosen, the perspective's drags moving in the next one.
move_plane_next() {
  change_line tessaline/view/src/PaneTools.cpp \
    'View().PressY, sel.PerspectivePlane);' 'View().PressY, (sel.PerspectivePlane + 1) % 3);'
}

ROWS+=(
  "menus.moving_xy|パース図上移動方向's Ｘ－Ｙ kept, the drags moving in Ｘ－Ｚ|in_source tessaline move_plane_next"
  "menus.moving_xz|パース図上移動方向's Ｘ－Ｚ kept, the drags moving in Ｙ－Ｚ|in_source tessaline move_plane_next"
  "menus.moving_yz|パース図上移動方向's Ｙ－Ｚ kept, the drags moving in Ｘ－Ｙ|in_source tessaline move_plane_next"
)

# Each pane's drawing puts the state chosen for the level of roofs and ceilings back into the
# engine for the next picture: there, one state is put back as another.
roof_state_put_back() {
  change_line tessaline/view/src/qw_main/redraw.cpp \
    '    engine.SetPartsDispMode(StoredNumber(View().PartsDispMode));' \
    "    engine.SetPartsDispMode(StoredNumber(View().PartsDispMode) == $1 ? $2 : StoredNumber(View().PartsDispMode));"
}
roof_shown_translucent() { roof_state_put_back 0 1; }
roof_translucent_shown() { roof_state_put_back 1 0; }

# 非表示 gives the ceiling level's parts the draw type of the other states, not the one that
# takes them out.
roof_hidden_kept_drawn() {
  change_line tessaline/view/src/DisplayModes.cpp \
    'SetAllPartsDrawTypeByGroup(mode == RoofDisplay::Hidden ? -7 : 0, 4);' 'SetAllPartsDrawTypeByGroup(0, 4);'
}

# 天井照明・天井器具の形状を表示 read for nothing: the engine's draw types of parts let through
# with the ceiling fixtures' shapes ticked as well.
fixture_shapes_ignored() {
  change_line tessaline/parts/src/QW_MAIN_editsteps.cpp \
    'Parts().CeilingFixtureDrawMode != 1 && !ceilingNavi' '!ceilingNavi'
}

ROWS+=(
  "menus.levels_shown|屋根・天井's すべて表示 drawn as 半透明 after the first picture|in_source tessaline roof_shown_translucent"
  "menus.levels_translucent|屋根・天井's 半透明 drawn as すべて表示 after the first picture|in_source tessaline roof_translucent_shown"
  "menus.levels_hidden|屋根・天井's 非表示 giving the ceiling level's parts the draw type of すべて表示|in_source tessaline roof_hidden_kept_drawn"
  "menus.ceiling_fixtures|天井照明・天井器具の形状を表示's tick ignored: the ceiling level's draw types let through ticked too|in_source tessaline fixture_shapes_ignored"
)

# 画面分割・切替's layouts of several panes each laid as the other: the splitter's mode of the
# one layout given to the other.
split_two_as_four() {
  change_line tessaline/view/src/SplitLayout.cpp \
    ': layout == SplitLayout::PlanAndPerspective ? 2' ': layout == SplitLayout::PlanAndPerspective ? 4'
}
split_four_as_two() {
  change_line tessaline/view/src/SplitLayout.cpp \
    'return layout == SplitLayout::FourPanes            ? 4' 'return layout == SplitLayout::FourPanes            ? 2'
}

# 画面分割・切替's single layouts laying the pane after their own over the view area.
split_single_next() {
  change_line tessaline/view/src/SplitLayout.cpp \
    '        r[SinglePaneOf(splitType)] = {L, T, W, H, true};' '        r[(SinglePaneOf(splitType) + 1) % 4] = {L, T, W, H, true};'
}

ROWS+=(
  "menus.split_plan_perspective|上面図＋パース図 lays four panes|in_source tessaline split_two_as_four"
  "menus.split_four|四面図 lays two panes|in_source tessaline split_four_as_two"
  "menus.split_perspective|パース図のみ shows the front elevation's pane|in_source tessaline split_single_next"
  "menus.split_plan|上面図のみ shows the perspective's pane|in_source tessaline split_single_next"
  "menus.split_front|正面図のみ shows the side elevation's pane|in_source tessaline split_single_next"
  "menus.split_back|背面図のみ shows the side elevation's pane|in_source tessaline split_single_next"
  "menus.split_right|右側面図のみ shows the plan's pane|in_source tessaline split_single_next"
  "menus.split_left|左側面図のみ shows the plan's pane|in_source tessaline split_single_next"
)

# 視点呼び出し keeps a greyed entry where the registered views end, for a view the model no
# longer holds.
view_entry_left() {
  change_line tessaline/view/viewpoints/src/Viw_RemoveForm.cpp \
    '            Menu(QStringLiteral("ViewData"), i).SetVisible(false);' '            Menu(QStringLiteral("ViewData"), i).SetVisible(i == 1);'
}

ROWS+=(
  "menus.delete_view|視点呼び出し keeps a greyed entry after the last view is deleted|in_source tessaline view_entry_left"
)

# あおり補正 ticked, the correction never given to the engine (the camera's tilt not limited).
tilt_correction_dropped() {
  change_line tessaline/view/src/ViewCommands.cpp \
    '    Kxi_SetDrawOption(51, index == 1 ? 1 : 0);' '    Kxi_SetDrawOption(51, 0);'
}

ROWS+=(
  "menus.perspective_correction|あおり補正 ticks its item, the engine's tilt correction left off|in_source tessaline tilt_correction_dropped"
)

# 壁穴開けモード's opening cut half as wide as the window fitted into the wall.
opening_half_wide() {
  change_line tessaline/parts/src/PRT_ALOC_walls.cpp '        W = width / l;' '        W = width / l / 2;'
}

ROWS+=(
  "menus.wall_hole|壁穴開けモード cuts the opening half as wide as the window|in_source tessaline opening_half_wide"
)

# 映り込み設定's OK gives the part the weak gloss whichever sample was chosen.
gloss_always_weak() {
  change_line tessaline/materials/src/EnvMapForm.cpp \
    'file = SampleNames()[w.SelectedSample];' 'file = SampleNames()[1];'
}

ROWS+=(
  "menus.reflection|映り込み設定 gives the part the weak gloss whichever sample is chosen|in_source tessaline gloss_always_weak"
)

# リンクファイルの設定's OK writes the paths into a record it never binds to the part's model.
link_record_unbound() {
  change_line tessaline/animation/src/Run_ObjectRelSetForm.cpp \
    '        Kxi_AddAttribute(LinkModel, LinkAttribute);' '        (void)LinkModel;'
}

ROWS+=(
  "menus.link_file|リンクファイルの設定's OK never binds the files to the part's model|in_source tessaline link_record_unbound"
)

# パーツの光源設定's OK puts the light back as it was at opening, as キャンセル does.
part_light_ok_as_cancel() {
  change_text tessaline/lighting/src/PartsLightForm.cpp \
    $'    Close(true);\n    MarkModified();' $'    CancelCmd_Click();\n    MarkModified();'
}

ROWS+=(
  "menus.part_lights|パーツの光源設定's OK puts the light back as キャンセル does|in_source tessaline part_light_ok_as_cancel"
)

# フルスクリーン表示 shows the plan's picture over the screen in place of the perspective's.
full_screen_plan() {
  change_line tessaline/view/fullscreen/src/DispModeSettingDlg_run.cpp \
    'ReadPaneImage(kPane, picture_->image)' 'ReadPaneImage(kPane - 1, picture_->image)'
}

ROWS+=(
  "menus.full_screen|フルスクリーン表示 shows the plan's picture in place of the perspective's|in_source tessaline full_screen_plan"
)

# 自動再生's OK plays the tour around the house whichever path was chosen.
auto_play_tour() {
  change_line tessaline/animation/src/LocusForm.cpp '            chosen = i;' \
    '            chosen = TourEntryIndex;'
}

ROWS+=(
  "menus.auto_play|自動再生 plays the tour around the house whichever path is chosen|in_source tessaline auto_play_tour"
)

# The timeline's OK names the path after the first entry of its path list, not the name typed.
timeline_name_dropped() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    '                                    WalkNameCombo->currentText().toStdString());' \
    '                                    WalkNameCombo->itemText(0).toStdString());'
}

ROWS+=(
  "menus.timeline_path|軌跡作成(タイムスケール方式)'s OK names the path after its list's first entry, not the name typed|in_source tessaline timeline_name_dropped"
)
