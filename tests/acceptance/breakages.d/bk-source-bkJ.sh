# Rows for the failed open, the edit commands beside undo and the floor-plan re-edit, each made in
# the programs' source (in_source, change_line, change_after).

# A refused load names the document untitled and leaves the scene it was to replace.
failed_open_scene_kept() {
  change_after tessaline/channel/src/CommandForm_requests.cpp 'if (!loaded) {' \
    'channel::DocumentRequestsTable().FileNew(false);' 'SetFilePath(QString());'
}

ROWS+=(
  "failed_open.menu|a refused load names the document untitled and keeps the sample room's scene|in_source tessaline failed_open_scene_kept"
  "failed_open.hand_off|a refused load names the document untitled and keeps the sample room's scene|in_source tessaline failed_open_scene_kept"
)

BKJ_EDIT_COMMANDS=tessaline/parts/src/MainWindow_editcmds.cpp
BKJ_EDIT_STEPS=tessaline/parts/src/QW_MAIN_editsteps.cpp

# やり直し bringing back every step undone, not the last one only.
redo_brings_back_all() {
  change_after "$BKJ_EDIT_COMMANDS" 'void UndoMenu_Click(int16_t Index) {' 'Undo().Redo(1);' \
    'Undo().Redo(Undo().RedoLevel());'
}

# 削除 taking with the selected shape every shape its model holds before it.
delete_earlier_shapes_too() {
  change_line "$BKJ_EDIT_STEPS" 'Kxi_DeleteShape(sel.ShapeModel, sel.ShapeNumber);' \
    'for (int32_t n = sel.ShapeNumber; n >= 0; --n) Kxi_DeleteShape(sel.ShapeModel, n);'
}

# 切り取り taking the shape away without keeping it in the buffer: nothing to paste back.
cut_drops_shape() {
  change_line "$BKJ_EDIT_STEPS" 'Kxi_CutShapeToBuffer(sel.ShapeModel, sel.ShapeNumber);' \
    'Kxi_DeleteShape(sel.ShapeModel, sel.ShapeNumber);'
}

ROWS+=(
  "menus.redo|やり直し brings back every step undone, not the last one|in_source tessaline redo_brings_back_all"
  "menus.delete|削除 takes every earlier shape of the selected shape's model with it|in_source tessaline delete_earlier_shapes_too"
  "menus.cut|切り取り takes the shape away and keeps nothing to paste|in_source tessaline cut_drops_shape"
)

# The floor-plan re-edit question's いいえ answered as はい: the house goes back to the floor plan.
reedit_no_as_yes() {
  change_after tessaline/documents/src/Wiz_AskForm.cpp 'void Wiz_AskForm::CancelButton_Click() {' \
    'Result = false;' 'Result = true;'
}

ROWS+=(
  "floorplan_house.plan_return|間取り編集に戻る's いいえ goes back to the floor plan as はい does|in_source tessaline reedit_no_as_yes"
)
