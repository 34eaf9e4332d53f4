# Rows for the parts tree's 最新情報 and the folded bottom palette, made in the programs' source
# (in_source, change_after and change_line).

# 最新情報 chooses the root row again but reads nothing anew: the tree keeps the parts it listed.
tree_latest_not_read() {
  change_after tessaline/parts/src/Lev_WindowForm.cpp 'void Lev_WindowForm::NewData_Click() {' \
    'Kxb_FormInit();' 'SelectNode(Node(1));'
}

# 下部パレット folded: the splitter keeps the height it had beside the palette.
folded_palette_room_kept() {
  change_line tessaline/app/src/qw_main/layout.cpp 'W - in.NaviPanelWidth - in.ModelingWidth, H);' \
    'W - in.NaviPanelWidth - in.ModelingWidth, H - P);'
}

ROWS+=(
  "menus.palette_room|下部パレット folded, the view area keeps its height beside the palette's room|in_source tessaline folded_palette_room_kept"
  "menus.tree_latest|最新情報 chooses the root row but lists the parts as they were|in_source tessaline tree_latest_not_read"
)
