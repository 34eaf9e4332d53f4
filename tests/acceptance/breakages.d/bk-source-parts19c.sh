# Rows for switches the model file keeps, changed where nothing marked the model changed, made in
# the programs' source (in_source, change_line).

# The parts tree's 光源のOn/Off switches the light but leaves the model unmarked: the quit asks
# nothing, and the file keeps the light on.
tree_light_switch_not_marked() {
  change_line tessaline/parts/src/Lev_WindowForm_nodes.cpp \
    'node->setText(0, text + (on ? QStringLiteral("(OFF)") : QStringLiteral("(ON)")));' \
    'node->setText(0, text + (on ? QStringLiteral("(OFF)") : QStringLiteral("(ON)"))); QW_MAIN::RedrawAllViews(); return;'
}

# パーツ描画方法設定's OK stores the part's new draw type but leaves the model unmarked.
draw_type_not_marked() {
  change_line tessaline/parts/src/PartsDrawTypeDialog.cpp \
    'MarkModified();' '(void)0;'
}

ROWS+=(
  "menus.tree_light_switch_saved|the light switched by the parts tree's 光源のOn/Off leaves the model unmarked, so the quit does not ask to save it|in_source tessaline tree_light_switch_not_marked"
  "menus.draw_type_saved|the part's draw type set by パーツ描画方法設定 leaves the model unmarked, so the quit does not ask to save it|in_source tessaline draw_type_not_marked"
)

# The tree's 削除 of a shape below the selected one renumbers the selection in the program but
# leaves the engine's on the old number: the panes mark another shape, or none.
tree_delete_selection_not_followed() {
  change_line tessaline/parts/src/Lev_WindowForm_edit.cpp \
    'Kxi_SelectShape(m, sel.ShapeNumber);' '(void)0;'
}

ROWS+=(
  "menus.tree_delete_keeps_selection|the tree's 削除 of a shape before the selected one leaves the engine's selection on the old number, so the selected shape loses its marks|in_source tessaline tree_delete_selection_not_followed"
)
