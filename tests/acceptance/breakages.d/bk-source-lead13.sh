# Rows for the developer menu's 原点設定 and ルートのプロパティ and a part's sheet opened a second
# time, each made in the programs' source (in_source, change_line, change_after).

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

ROWS+=(
  "menus.origin_setting|原点設定's 左端(X軸－) puts the origin at the part's right end|in_source tessaline origin_left_end_as_right"
  "menus.root_property|ルートのプロパティ opens the sheet of the part under the top one|in_source tessaline root_sheet_of_first_part"
  "menus.part_sheet_again|the sheet's OK never writes the place typed to the part|in_source tessaline sheet_ok_offset_not_applied"
)
