# Rows for the developer menu's 原点設定, ルートのプロパティ and テクスチャ設定, a part's sheet
# opened a second time, 視点呼び出し's その他..., a shape drawn in a room placed away and the
# autosave copy listed after a crash, each made in the programs' source (in_source,
# change_line, change_after).

# 原点設定's 左端 takes the part's right end for its origin.
origin_left_end_as_right() {
  change_line tessaline/parts/src/Prt_OriginExForm.cpp '        case 2: s[a] = b2[a]; break;' \
    '        case 2: s[a] = b3[a]; break;'
}

# ルートのプロパティ opens the sheet of the first part under the top one.
root_sheet_of_first_part() {
  change_after tessaline/parts/src/MainWindow_parts.cpp 'void RootPropertyMenu_Click() {' \
    'SelectPart(0);' 'SelectPart(1);'
}

# The sheet's OK reads its boxes but never writes the place to the part.
sheet_ok_offset_not_applied() {
  change_after tessaline/parts/src/Prt_AllocateForm.cpp 'void Prt_AllocateForm::OKCmd_Click() {' \
    'PRT_ALOC::ApplyCurrentOffset();' ';'
}

# その他の視点's OK calls the view listed before the one chosen.
other_view_ok_one_before() {
  change_line tessaline/view/viewpoints/src/Viw_OtherForm.cpp \
    'static_cast<int16_t>(d < 0 ? -d : d + 9 + clsVidiviViews::Count()));' \
    'static_cast<int16_t>(d < 0 ? -d : d + 8 + clsVidiviViews::Count()));'
}

# A shape's box given in its model's frame: the part's placement left out.
shape_box_in_model_frame() {
  change_line platform/kx3d/src/shapes.cpp \
    'Mat4 m = Multiply(ShapeMatrix(*s), holder >= 0 ? WorldMatrix(holder) : Mat4{});' \
    'Mat4 m = Multiply(ShapeMatrix(*s), holder >= 0 ? Mat4{} : Mat4{});'
}

# The developer menu's テクスチャ設定: OK closes without laying the texture chosen.
developer_texture_ok_not_laid() {
  change_after tessaline/materials/src/Tex_MainForm.cpp 'void Dialog::OKCmd_Click() {' \
    '    ApplyTexture();' '    ;'
}

# The run marked under way with another value than the one the next start takes for an
# abnormal end: after a crash the ファイル menu lists no autosave copy.
run_marked_as_ended() {
  change_line tessaline/documents/src/FileMenu.cpp \
    '    Kxi_RegSetValueLong(key, "SystemAbend", 2);' \
    '    Kxi_RegSetValueLong(key, "SystemAbend", 1);'
}

ROWS+=(
  "menus.origin_setting|原点設定's 左端(X軸－) puts the origin at the part's right end|in_source tessaline origin_left_end_as_right"
  "menus.root_property|ルートのプロパティ opens the sheet of the part under the top one|in_source tessaline root_sheet_of_first_part"
  "menus.part_sheet_again|the sheet's OK never writes the place typed to the part|in_source tessaline sheet_ok_offset_not_applied"
  "floorplan_house.shape_in_placed_room|a shape's box given in its model's frame, the room's place left out|in_source target:kx3d shape_box_in_model_frame"
  "menus.texture_developer|設定メニュー > テクスチャ設定's OK closes without laying the texture|in_source tessaline developer_texture_ok_not_laid"
  "autosave.after_crash|the run is marked under way with a value the next start does not take for a crash|in_source tessaline run_marked_as_ended"
  "menus.other_view|その他の視点's OK calls the view listed before the one chosen|in_source tessaline other_view_ok_one_before"
)
