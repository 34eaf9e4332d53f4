# A row for the parts tree's 最新情報, made in the programs' source (in_source, change_after).

# 最新情報 chooses the root row again but reads nothing anew: the tree keeps the parts it listed.
tree_latest_not_read() {
  change_after tessaline/parts/src/Lev_WindowForm.cpp 'void Lev_WindowForm::NewData_Click() {' \
    'Kxb_FormInit();' 'SelectNode(Node(1));'
}

ROWS+=(
  "menus.tree_latest|最新情報 chooses the root row but lists the parts as they were|in_source tessaline tree_latest_not_read"
)
