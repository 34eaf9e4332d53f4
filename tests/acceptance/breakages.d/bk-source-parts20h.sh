# Rows made in the main program's source (in_source, change_line): the colour palette's tab of
# the colours in use.

# A press on the tab 使用中 takes the colour at the item's place among all the model's colours,
# though the tab passes over those no shape uses.
in_use_colour_by_place() {
  change_line tessaline/materials/src/PaletteDrag.cpp \
    'Kxi_SetCurrentColor(-m.CurFileLength(e));' \
    'Kxi_SetCurrentColor(Materials().UsedColorList[size_t(e)].Index);'
}

ROWS+=(
  "palette_controls.colour_in_use_pressed|a press on 使用中 takes the colour at the item's place among the model's colours|in_source tessaline in_use_colour_by_place"
)

# The timeline editor's Cancel puts the motions back only while the motion page is shown: a
# motion edited there and taken in by the path page stays edited.
motion_kept_from_path_page() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    '    RestoreFirstMotions();' '    if (onMotionPage) RestoreFirstMotions();'
}

ROWS+=(
  "menus.motion_cancelled_on_path_page|キャンセル on the path page keeps the motion edited on the motion page|in_source tessaline motion_kept_from_path_page"
)

# The environment dialog's grid interval box is checked when the dialog goes by Escape or its
# close box, as if the user had left the box: a range message for the value thrown away.
interval_checked_at_close() {
  change_after tessaline/app/src/settings/Env_MainForm_engine.cpp \
    'void Env_MainForm::IntervalText_LostFocus() {' 'if (closing_)' 'if (closing_ && false)'
}

ROWS+=(
  "menus.environment_escaped|Escape from 環境設定 checks the grid interval typed, for a value thrown away|in_source tessaline interval_checked_at_close"
)
