# Rows for the views a dropped viewpoint record brings back (in_source, change_line).

# キャンセル in 視点数値設定 takes a deleted view back into the model, yet the view lists keep
# what the deletion left.
easy_cancel_lists_kept() {
  change_line tessaline/parts/src/Viw_EasyForm.cpp \
    'MainWindow::RefreshViewLists();' 'QW_MAIN::RefreshAllViews();'
}

ROWS+=(
  "menus.easy_delete_cancelled|the view lists not refilled after 視点数値設定's キャンセル took a deleted view back|in_source tessaline easy_cancel_lists_kept"
)
