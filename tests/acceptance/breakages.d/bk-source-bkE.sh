# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): 元に戻す, 選択パーツの表示／非表示切替 and 視点登録 doing more or other than asked.

# 元に戻す taking back two steps: the step before the last goes too.
undo_two_steps() {
  change_after tessaline/parts/src/MainWindow_editcmds.cpp 'void UndoMenu_Click(int16_t Index) {' \
    'Undo().Undo(1);' 'Undo().Undo(2);'
}

# 選択パーツの表示／非表示切替 hiding the part the selected one belongs to.
hide_part_parent() {
  change_after tessaline/parts/src/MainWindow_editcmds.cpp \
    'void SetTransparentToPartsMenu_Click() {' 'Kxi_SetPartsDisp(part, hide ? 0 : 1);' \
    'Kxi_SetPartsDisp(Kxi_GetParentPartsIndex(part), hide ? 0 : 1);'
}

# 視点登録 keeping, under the name typed, the camera the file opened with.
register_view_start_camera() {
  change_after tessaline/view/viewpoints/src/Viw_NameForm.cpp \
    'Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, current);' \
    'QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);' \
    'QW_UTIL::Vector3D e = QW_UTIL::FromKx(View().StartView.eye), d = QW_UTIL::FromKx(View().StartView.direction);'
}

ROWS+=(
  "menus.undo|元に戻す takes back the step before the last too|in_source tessaline undo_two_steps"
  "menus.hide_part|選択パーツの表示／非表示切替 hides the selected part's parent|in_source tessaline hide_part_parent"
  "menus.register_view|視点登録 keeps the camera the file opened with, not the one shown|in_source tessaline register_view_start_camera"
)
