# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the menu bar's edit items, views, alignments and the rest of the menus' items.

EDIT_COMMANDS=tessaline/parts/src/MainWindow_editcmds.cpp
EDIT_STEPS=tessaline/parts/src/QW_MAIN_editsteps.cpp

# 元に戻す taking the step forward instead: the last step stays.
undo_redoes() {
  change_after "$EDIT_COMMANDS" 'void UndoMenu_Click(int16_t Index) {' 'Undo().Undo(1);' 'Undo().Redo(1);'
}

# やり直し taking a step back instead: what was undone stays undone.
redo_undoes() {
  change_after "$EDIT_COMMANDS" 'void UndoMenu_Click(int16_t Index) {' 'Undo().Redo(1);' 'Undo().Undo(1);'
}

# 削除 deleting the shape after the selected one: the selected shape stays.
delete_next_shape() {
  change_line "$EDIT_STEPS" 'Kxi_DeleteShape(sel.ShapeModel, sel.ShapeNumber);' \
    'Kxi_DeleteShape(sel.ShapeModel, sel.ShapeNumber + 1);'
}

# 切り取り copying the selected shape into the buffer without taking it away.
cut_copies() {
  change_line "$EDIT_STEPS" 'Kxi_CutShapeToBuffer(sel.ShapeModel, sel.ShapeNumber);' \
    'Kxi_CopyShapeToBuffer(sel.ShapeModel, sel.ShapeNumber);'
}

ROWS+=(
  "menus.undo|元に戻す takes the step forward instead: the box stays|in_source tessaline undo_redoes"
  "menus.redo|やり直し takes a step back instead: the box stays undone|in_source tessaline redo_undoes"
  "menus.delete|削除 deletes the shape after the selected one|in_source tessaline delete_next_shape"
  "menus.cut|切り取り copies the shape without taking it away|in_source tessaline cut_copies"
)

PASTE_STEP=tessaline/parts/src/PRT_ALOC_paste.cpp

# The paste after a cut stepped on as though it followed a copy: the shape lands one box away
# from where it was cut.
cut_paste_stepped() {
  change_line "$PASTE_STEP" 's.PasteCount = isCopy != 0 ? 1 : 0;' 's.PasteCount = isCopy >= 0 ? 1 : 0;'
}

# The paste after a copy not stepped: the copy lands on the copied shape.
copy_paste_unstepped() {
  change_line "$PASTE_STEP" 's.PasteCount = isCopy != 0 ? 1 : 0;' 's.PasteCount = isCopy < 0 ? 1 : 0;'
}

ROWS+=(
  "menus.cut_paste|貼り付け after 切り取り puts the shape one box away from where it was|in_source tessaline cut_paste_stepped"
  "menus.copy_paste|貼り付け after コピー puts the copy on the copied shape|in_source tessaline copy_paste_unstepped"
)

# 元に戻す and やり直し offered whatever the steps recorded: offered on a model just opened.
undo_items_always_offered() {
  change_after tessaline/ui/src/QW_UICTL_modes.cpp 'void UpdateUndoMenus() {' \
    '                  type != 0);' '                  type >= 0);'
}

ROWS+=(
  "menus.edit_at_start|元に戻す and やり直し offered with no step to take|in_source tessaline undo_items_always_offered"
)

# The fixed views of 視点 > 視点呼び出し: one view's direction given another's.
FIXED_VIEW_DIRECTIONS=(
  ""
  ""
  "{0, 0.01f, -0.9f}"
  "{0, 4.5557f, -1.6581f}"
  "{0, -4.5557f, -1.6581f}"
  "{4.5557f, 0, -1.6581f}"
  "{-4.5557f, 0, -1.6581f}"
  "{2.424f, 2.4241f, -3.4281f}"
  "{-2.4241f, 2.424f, -3.4281f}"
)
fixed_view_as() {
  change_line tessaline/view/src/ViewpointCombo.cpp \
    "case $1: d = ${FIXED_VIEW_DIRECTIONS[$1]}; break;" \
    "case $1: d = ${FIXED_VIEW_DIRECTIONS[$2]}; break;"
}
from_above_as_front() { fixed_view_as 2 3; }
front_as_back() { fixed_view_as 3 4; }
back_as_front() { fixed_view_as 4 3; }
left_as_right() { fixed_view_as 5 6; }
right_as_left() { fixed_view_as 6 5; }
left_45_as_right_45() { fixed_view_as 7 8; }
right_45_as_left_45() { fixed_view_as 8 7; }

for view in "view_from_above from_above_as_front 真上から_looks_as_正面から20°_does" \
  "view_front front_as_back 正面から20°_looks_as_背面から20°_does" \
  "view_back back_as_front 背面から20°_looks_as_正面から20°_does" \
  "view_left left_as_right 左側から20°_looks_as_右側から20°_does" \
  "view_right right_as_left 右側から20°_looks_as_左側から20°_does" \
  "view_left_45 left_45_as_right_45 斜め左から45°_looks_as_斜め右から45°_does" \
  "view_right_45 right_45_as_left_45 斜め右から45°_looks_as_斜め左から45°_does"; do
  read -r scenario patch what <<<"$view"
  ROWS+=("menus.$scenario|${what//_/ }|in_source tessaline $patch")
done

VIEW_COMMANDS=tessaline/view/src/ViewCommands.cpp

# 全体表示's items framing other panes than they name.
fit_all_perspective_only() {
  change_after "$VIEW_COMMANDS" 'void AllViewMenu_CB(' 'if (index == 0 || index == 2) {' 'if (index == 2) {'
}
fit_three_as_perspective() {
  change_after "$VIEW_COMMANDS" 'void AllViewMenu_CB(' 'if (index == 0 || index == 2) {' \
    'if (index == 0 || index == 1) {'
}
fit_perspective_as_three() {
  change_after "$VIEW_COMMANDS" 'void AllViewMenu_CB(' 'if (index == 0 || index == 1) {' \
    'if (index == 0 || index == 2) {'
}

ROWS+=(
  "menus.fit_all|全体表示 > すべての図面 frames the perspective alone|in_source tessaline fit_all_perspective_only"
  "menus.fit_three|全体表示 > 三面図 frames the perspective, not the three views|in_source tessaline fit_three_as_perspective"
  "menus.fit_perspective|全体表示 > パース図 frames the three views, not the perspective|in_source tessaline fit_perspective_as_three"
)

# The corners of the four panes: an item showing its partner's view.
corner_as() {
  change_line tessaline/view/src/SplitMenus.cpp "$1" "$2"
}
corner_front_as_back() { corner_as 'index == 0 ? 0 :' 'index == 0 ? 1 :'; }
corner_back_as_front() { corner_as 'index == 1 ? 1 :' 'index == 1 ? 0 :'; }
corner_right_as_left() { corner_as 'index == 3 ? 2 :' 'index == 3 ? 3 :'; }
corner_left_as_right() { corner_as 'index == 4 ? 3 :' 'index == 4 ? 2 :'; }

ROWS+=(
  "menus.corner_front|四面図左下に正面図を表示 shows the back view|in_source tessaline corner_front_as_back"
  "menus.corner_back|四面図左下に背面図を表示 shows the front view|in_source tessaline corner_back_as_front"
  "menus.corner_right|四面図右下に右側面図を表示 shows the left side|in_source tessaline corner_right_as_left"
  "menus.corner_left|四面図右下に左側面図を表示 shows the right side|in_source tessaline corner_left_as_right"
)

# 輪郭線強調表示 and ホワイトモデル表示 each turning the other's drawing on, while reading its own.
outline_as_white_model() {
  change_after "$VIEW_COMMANDS" 'void OutlineModeMenu_Click() {' 'Kxi_SetOutlineFlag(on ? 0 : 1);' \
    'Kxi_SetWhiteModelFlag(on ? 0 : 1);'
}
white_model_as_outline() {
  change_after tessaline/view/src/DisplayModes.cpp 'void WhiteModelModeMenu_Click() {' \
    'Kxi_SetWhiteModelFlag(on ? 0 : 1);' 'Kxi_SetOutlineFlag(on ? 0 : 1);'
}

ROWS+=(
  "menus.outline|輪郭線強調表示 turns on the white model|in_source tessaline outline_as_white_model"
  "menus.white_model|ホワイトモデル表示 turns on the outlines|in_source tessaline white_model_as_outline"
)

ALIGN=tessaline/parts/src/AlignCommands.cpp

# 壁や他の物に沿わせる: the selection pushed the other way along the axis it looked along.
align_reversed() {
  change_after "$ALIGN" 'void AlignModelToMenu_Click(int16_t Index) {' "$1" "$2"
}
align_back_reversed() { align_reversed 'case 0: sel.position.y += d;' 'case 0: sel.position.y -= d;'; }
align_front_reversed() { align_reversed 'case 1: sel.position.y -= d;' 'case 1: sel.position.y += d;'; }
align_right_reversed() { align_reversed 'case 2: sel.position.x += d;' 'case 2: sel.position.x -= d;'; }
align_left_reversed() { align_reversed 'case 3: sel.position.x -= d;' 'case 3: sel.position.x += d;'; }
align_down_reversed() { align_reversed 'default: sel.position.z -= d;' 'default: sel.position.z += d;'; }

# 上へ looking down for what to meet: it finds what is below and lifts the box by that far.
align_up_looks_down() {
  change_line "$ALIGN" 'case 4: dir = {0, 0, 1}; start = {centre.x, centre.y, sel.hi.z}; break;' \
    'case 4: dir = {0, 0, -1}; start = {centre.x, centre.y, sel.lo.z}; break;'
}

ROWS+=(
  "menus.align_back|奥へ pushes the box towards the front|in_source tessaline align_back_reversed"
  "menus.align_front|手前へ pushes the box towards the back|in_source tessaline align_front_reversed"
  "menus.align_right|右へ pushes the box to the left|in_source tessaline align_right_reversed"
  "menus.align_left|左へ pushes the box to the right|in_source tessaline align_left_reversed"
  "menus.align_up|上へ looks down and lifts the box by what is below it|in_source tessaline align_up_looks_down"
  "menus.align_down|下へ lifts the box instead of bringing it down|in_source tessaline align_down_reversed"
)

# 選択パーツの表示／非表示切替 turning its tick but setting the part shown as it was.
hide_part_kept_shown() {
  change_after "$EDIT_COMMANDS" 'void SetTransparentToPartsMenu_Click() {' \
    'Kxi_SetPartsDisp(part, hide ? 0 : 1);' 'Kxi_SetPartsDisp(part, hide ? 1 : 0);'
}

# リンクコピー's paste stepped as a cut's is: the linked copy lands on the part it was copied from.
link_copy_unstepped() {
  change_after "$EDIT_COMMANDS" 'void CopyMenu_Click(int16_t Index) {' \
    'PRT_ALOC::BeginPasteStep(1, s.SelectedPart, s.ShapeModel, s.ShapeNumber);' \
    'PRT_ALOC::BeginPasteStep(Index == 1 ? 0 : 1, s.SelectedPart, s.ShapeModel, s.ShapeNumber);'
}

# 画面の状態をすべて元に戻す leaving the shading as it found it.
reset_all_keeps_wire() {
  change_after tessaline/view/src/SplitMenus.cpp 'void ResetAllMenu_Click() {' \
    'if (!checked("ShadingModeMenu"))' 'if (checked("ShadingModeMenu"))'
}

# The splitter's centre put a third of the way across.
split_centre_third() {
  change_after tessaline/view/src/SplitLayout.cpp 'void SplitterModel::Centre() {' \
    'CrossX = Round16(Width / 2.0);' 'CrossX = Round16(Width / 3.0);'
}

# The cross the last quit stored put back at every layout of the window, the user's drags too.
stored_cross_kept() {
  change_line tessaline/app/src/MainWindow_load.cpp 'ForgetSavedSplitCross();' '(void)0;'
}

ROWS+=(
  "menus.hide_part|選択パーツの表示／非表示切替 leaves the part shown|in_source tessaline hide_part_kept_shown"
  "menus.link_copy|the linked copy's paste lands on the part it was copied from|in_source tessaline link_copy_unstepped"
  "menus.reset_all|画面の状態をすべて元に戻す leaves the faces unshaded|in_source tessaline reset_all_keeps_wire"
  "menus.split_centre|画面分割位置を中央に戻す puts the splitter a third of the way across|in_source tessaline split_centre_third"
  "menus.split_restarted|the cross the last quit stored is put back at every layout|in_source tessaline stored_cross_kept"
)

NAME_FORM=tessaline/view/viewpoints/src/Viw_NameForm.cpp

# 視点登録's view kept by the model but never put on 視点呼び出し's list.
register_view_unlisted() {
  change_after "$NAME_FORM" 'void Viw_NameForm::NewCmd_Click() {' \
    'MainWindow::Mai_ViewPointToMenu();' 'static_cast<void>(0);'
}

# The registered view kept with half the camera's field of view.
register_view_narrowed() {
  change_after "$NAME_FORM" 'Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, current);' \
    'QW_UTIL::SetViewByDirection(1, index, e, d, fov, bank, dist, name.toStdString());' \
    'QW_UTIL::SetViewByDirection(1, index, e, d, fov / 2, bank, dist, name.toStdString());'
}

# 選択パーツを階層リストに追加 marking the level shown for the floor tabs, not the part selected.
level_list_adds_level() {
  change_after tessaline/dragdrop/src/DragParts.cpp 'void AddPartsToListMenu_Click() {' \
    'Kxi_SetPartsLayerDispSW(sel.SelectedPart, 1);' 'Kxi_SetPartsLayerDispSW(sel.LevelPart, 1);'
}

# A floor tab chosen redrawing the panes where it should frame the model in them.
floor_tab_redraws_only() {
  change_after tessaline/ui/src/QW_UICTL_floorlists.cpp 'void FloorTab_TabClick(int16_t tab) {' \
    '        ViewWholeAllPanes();' '        QW_MAIN::RedrawViewsByKind(5);'
}

# 下部パレット putting the palette where it already is.
bottom_palette_kept() {
  change_after tessaline/materials/src/MainWindow_navi.cpp 'void PaletteShowMenu_Click() {' \
    'SetPalettePlace(!Menu(QStringLiteral("PaletteShowMenu")).Checked());' \
    'SetPalettePlace(Menu(QStringLiteral("PaletteShowMenu")).Checked());'
}

ROWS+=(
  "menus.register_view|the view registered is kept but 視点呼び出し's list is not rebuilt|in_source tessaline register_view_unlisted"
  "menus.call_view|the view registered is kept with half the camera's angle|in_source tessaline register_view_narrowed"
  "menus.add_to_level_list|the level shown marked for the floor tabs, not the part selected|in_source tessaline level_list_adds_level"
  "menus.floor_tab_fits|a floor tab redraws the panes without framing the model|in_source tessaline floor_tab_redraws_only"
  "menus.bottom_palette|下部パレット puts the palette where it already is|in_source tessaline bottom_palette_kept"
)

# The picture tools offered whether or not their program is installed.
picture_tools_always_offered() {
  change_line tessaline/documents/src/DocumentsCommands.cpp \
    'm.EnableRange("GazouKakouMenu", 0, 1, enabled && Shell().HasTextureWizard);' \
    'm.EnableRange("GazouKakouMenu", 0, 1, enabled);'
}

# The colour-vision simulation offered whatever the graphics library can shade.
vision_simulation_always_offered() {
  change_after tessaline/output/src/OutPutRange.cpp 'void EnableVisionSimItem(bool on) {' \
    'Menu(QStringLiteral("DispModeMenu"), 6).SetEnabled(on);' \
    'Menu(QStringLiteral("DispModeMenu"), 6).SetEnabled(on || !on);'
}

ROWS+=(
  "menus.texture_maker|the picture tools offered without their program installed|in_source tessaline picture_tools_always_offered"
  "menus.photo_frame|the picture tools offered without their program installed|in_source tessaline picture_tools_always_offered"
  "menus.vision_simulation|the colour-vision simulation offered whatever the graphics library shades|in_source tessaline vision_simulation_always_offered"
)

# The part read from a file of another name than the one chosen (the name with a further
# extension), which is not there.
part_read_misnamed() {
  change_after tessaline/documents/src/Imports.cpp 'int32_t Mai_ReadQwFile(' \
    'const QString path = QDir(folder).filePath(fileName);' \
    'const QString path = QDir(folder).filePath(fileName + QStringLiteral(".bak"));'
}

# The drawing read with its 3DFACE choice dropped.
dxf_faces_dropped() {
  change_after tessaline/documents/src/Imports.cpp 'int32_t ReadDxfFile(' \
    'DxfReadCode(Kxi_DXFRead(Native(path).constData(), face, poly, mesh, unit, parent));' \
    'DxfReadCode(Kxi_DXFRead(Native(path).constData(), face * 0, poly, mesh, unit, parent));'
}

# The file saved holds the level's first part, not the level with what was drawn in it.
save_first_part_only() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'const int32_t err = FileSave(SaveFilePath, 4, FileComment, BMPPath, PartIndex, false,' \
    'const int32_t err = FileSave(SaveFilePath, 4, FileComment, BMPPath, Kxi_GetChildPartsIndex(PartIndex, 0), false,'
}

ROWS+=(
  "menus.import_part|the part read from a file named otherwise than the one chosen|in_source tessaline part_read_misnamed"
  "menus.import_dxf|the drawing read with its 3DFACE choice dropped|in_source tessaline dxf_faces_dropped"
  "menus.save_over|上書き保存 writes the level's first part only|in_source tessaline save_first_part_only"
  "menus.save_level|現在の階層を保存 writes the level's first part only|in_source tessaline save_first_part_only"
)

# このパーツ階層へ移る entering the level of the selected part's first part, not the part's own.
level_entered_below() {
  change_after tessaline/parts/src/MainWindow_levels.cpp 'void MoveDownMenu_Click() {' \
    'Mai_DispSelectLevel(part, 1);' 'Mai_DispSelectLevel(Kxi_GetChildPartsIndex(part, 0), 1);'
}

# The save question's キャンセル taken as はい: the model is saved over its file, and the hand-over
# goes on.
save_question_cancel_saves() {
  change_after tessaline/documents/src/SaveDocument.cpp 'bool AskSaveChanges() {' \
    'if (a != platform::IDYES)' 'if (a != platform::IDYES && a != platform::IDCANCEL)'
}

# 内装一括変更 offered whether or not the navigation panel is open.
bulk_change_always_offered() {
  change_line tessaline/materials/src/MaterialsCommands.cpp \
    'm.EnableRange("LookChangeMenu", 0, 1, !c.TreeOpen && Materials().NaviShown);' \
    'm.EnableRange("LookChangeMenu", 0, 1, !c.TreeOpen);'
}

ROWS+=(
  "menus.levels|このパーツ階層へ移る enters the level of the part's first part|in_source tessaline level_entered_below"
  "menus.main_menu_return|the save question's キャンセル taken as はい: the model saved over its file|in_source tessaline save_question_cancel_saves"
  "menus.bulk_change_offered|内装一括変更 offered with the navigation panel folded|in_source tessaline bulk_change_always_offered"
)

# ウォークスルー > 終了 ending the walk into the texture palette, not back to the parts palette.
walk_ends_in_textures() {
  change_after tessaline/animation/src/WalkThrough.cpp 'void StopWalkThrough_Click() {' \
    'SelectPaletteMode(PaletteRequest::Parts);' 'SelectPaletteMode(PaletteRequest::Textures);'
}

ROWS+=(
  "menus.walk_end|ウォークスルー > 終了 ends the walk into the texture palette|in_source tessaline walk_ends_in_textures"
)

NAVI_SELECT=tessaline/materials/src/MainWindow_navi_select.cpp

# 内装一括変更 choosing the exterior bulk change's navigation.
interior_bulk_as_exterior() {
  change_line "$NAVI_SELECT" \
    'const QString code = Index == 1 ? QStringLiteral("INMT_ALLC") : QStringLiteral("EXMT_ALLC");' \
    'const QString code = Index == 1 ? QStringLiteral("EXMT_ALLC") : QStringLiteral("INMT_ALLC");'
}

# The check items' navigations taken each as the other's: 日当たりチェック opens the setback check,
# 斜線チェック the daylight check.
checks_swapped() {
  change_line "$NAVI_SELECT" \
    'static const char* const kCodes[3] = {"DIAG_INTR", "DIAG_SUNY", "DIAG_SLSH"};' \
    'static const char* const kCodes[3] = {"DIAG_INTR", "DIAG_SLSH", "DIAG_SUNY"};'
}

# 軌跡作成 starting the timeline path instead of the path clicked on the plan.
walk_path_as_timeline() {
  change_after tessaline/view/viewpoints/src/Viw_RemoveForm.cpp 'void LeadMenu_Click(int16_t index) {' \
    'case 0: ToggleLinePathMode(); return;' 'case 0: CreateTimelinePath(); return;'
}

ROWS+=(
  "menus.interior_bulk|内装一括変更 opens the exterior bulk change|in_source tessaline interior_bulk_as_exterior"
  "menus.daylight|日当たりチェック opens the setback check|in_source tessaline checks_swapped"
  "menus.setback|斜線チェック opens the daylight check|in_source tessaline checks_swapped"
  "menus.walk_path|軌跡作成 starts the timeline path|in_source tessaline walk_path_as_timeline"
)
