# Rows for the menu items judged by what their dialog's OK (or their command) does to the view or
# the model, each made in the programs' source (in_source, change_line, change_after).

# 背景設定: the picture chosen is not taken, the plain colour kept as the kind of background.
background_kind_dropped() {
  change_line tessaline/materials/src/PaletteButtons.cpp \
    'ApplyBackgroundChoice(kind, colour, image, fit);' 'ApplyBackgroundChoice(0, colour, image, fit);'
}

# パーツ階層図: every part hung under root, whatever its parent.
tree_parts_under_root() {
  change_line tessaline/parts/src/LEV_PRT_build.cpp \
    'QTreeWidgetItem* node = AddNode(parentKey, key, line.text, image);' \
    'QTreeWidgetItem* node = AddNode(QStringLiteral("P0"), key, line.text, image);'
}

# 壁を通り抜ける: the menu's tick and the palette's box turn over, the walker's collision kept.
pass_through_kept() {
  change_line tessaline/animation/src/WalkThrough.cpp \
    'Kxi_SetWalkThroughMode(item.Checked() ? 0 : 1, kind);' 'Kxi_SetWalkThroughMode(collision, kind);'
}

# The file listed at the ファイル menu's foot: the entry opens the one listed after it.
recent_file_next() {
  change_line tessaline/documents/src/OpenDocument.cpp \
    'const QString path = RecentValue("ManualSaveFile", index);' \
    'const QString path = RecentValue("ManualSaveFile", index + 1);'
}

# 保存時の視点: the saved view's case skipped, the camera kept where it is.
saved_view_skipped() {
  change_after tessaline/view/src/ViewpointCombo.cpp 'void Mai_FixedViewChange(int16_t preset) {' \
    'if (preset == 1) {' 'if (preset == -1) {'
}

# スクリプトを開く: the file chosen taken as missing, nothing read.
script_taken_as_missing() {
  change_after tessaline/documents/src/Imports.cpp 'void OpenScriptMenu_Click() {' \
    'if (QW_PROC::FileExists(path))' 'if (!QW_PROC::FileExists(path))'
}

# 動作伝播ルート設定: OK hands each part listed the route to the part selected, the wrong way round.
route_reversed() {
  change_line tessaline/animation/src/RouteForm.cpp \
    'Kxi_addActionRoute(Owner, part);' 'Kxi_addActionRoute(part, Owner);'
}

# センサー設定: キャンセル keeps the sensors added meanwhile.
sensor_cancel_kept() {
  change_after tessaline/animation/src/SensorDefineForm.cpp \
    'void SensorDefineForm::CancelCommand_Click() {' 'RestoreSavedSensors();' '(void)0;'
}

# 方法: the menu's method ticked and shown on the palette, the walk taking another's.
walk_method_kept() {
  change_line tessaline/animation/src/WalkThrough.cpp \
    'QW_MAIN::SetWalkMethod(Animation().SelectedWalkMethod);' "QW_MAIN::SetWalkMethod($1);"
}
walk_method_as_walk() { walk_method_kept 0; }
# 方法: the walk and the barrier-free walk each taking the other's settings (its eye height).
walk_methods_paired() {
  change_line tessaline/animation/src/WalkThrough.cpp \
    'Animation().SelectedWalkMethod = (index == 4 || index == 5) ? 0 : index;' \
    'Animation().SelectedWalkMethod = (index == 4 || index == 5) ? 0 : index ^ 1;'
}

# 動作設定: the motion's end chosen kept as the one before it in the list.
motion_end_shifted() {
  change_line tessaline/animation/src/ScheduleForm_motion.cpp \
    'Motion.Type = ActionTypeCombo->currentIndex() + 1;' 'Motion.Type = ActionTypeCombo->currentIndex();'
}

ROWS+=(
  "menus.motion|動作設定 keeps the motion's end listed before the one chosen|in_source tessaline motion_end_shifted"
  "menus.method_walk|方法's walk takes the barrier-free walk's settings|in_source tessaline walk_methods_paired"
  "menus.method_barrier_free|方法's バリアフリー takes the walk's settings|in_source tessaline walk_methods_paired"
  "menus.method_fly|方法's フライスルー walks as ウォークスルー does|in_source tessaline walk_method_as_walk"
  "menus.method_bird|方法's バードビュー walks as ウォークスルー does|in_source tessaline walk_method_as_walk"
  "menus.sensor|センサー設定's キャンセル keeps the sensor added meanwhile|in_source tessaline sensor_cancel_kept"
  "menus.route|動作伝播ルート設定's OK gives each part listed the route to the part selected, not the part selected the route to them|in_source tessaline route_reversed"
  "menus.open_script|スクリプトを開く takes the script chosen as missing and reads nothing|in_source tessaline script_taken_as_missing"
  "menus.recent_file|the ファイル menu's entry of a file opened before opens the one listed after it|in_source tessaline recent_file_next"
  "menus.view_front|保存時の視点 keeps the camera where it is|in_source tessaline saved_view_skipped"
  "menus.polygon_plugin|the polygon plug-in's outline handed to the part mirrored across its x axis|in_source polyplug polygon_mirrored"
  "menus.text_plugin|the text plug-in makes the first letter typed only|in_source glyphplug text_first_letter"
  "menus.daylight|日当たりチェック by menu: the sun placed at the time mirrored about noon|in_source tessaline sun_time_mirrored"
  "menus.pass_through|壁を通り抜ける turns its tick and the palette's box over and keeps the walker stopping at walls|in_source tessaline pass_through_kept"
  "menus.parts_tree|パーツ階層図 hangs every part under root, whatever its parent|in_source tessaline tree_parts_under_root"
  "menus.background|背景設定's picture chosen and OK keep the plain colour behind the model|in_source tessaline background_kind_dropped"
  "menus.lights|光源設定's 明るさ never reaches the light's colour|in_source tessaline light_colour_dropped"
  "menus.walk_path|軌跡作成 drops a path of fewer than five points|in_source tessaline path_of_three_dropped"
)
