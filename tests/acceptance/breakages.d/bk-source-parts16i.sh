# Rows for the keys of the main window and its panes, made in the programs' source (in_source,
# change_line).

# On the plan Up moves the selected part upward (along Z) instead of along Y.
plan_arrow_up_along_z() {
  change_line tessaline/view/src/PaneKeys.cpp \
    '        grid3 = {h * step, v * step, 0};' \
    '        grid3 = {h * step, 0, v * step};'
}

# Shift+Home frames the perspective pane instead of the three orthographic ones.
shift_home_fits_perspective() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    '        AllViewMenu_Click(2);' \
    '        AllViewMenu_Click(1);'
}

# Alt+2 shows the colour palette, as Alt+3 does.
alt_two_shows_colours() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    'SelectPaletteMode(PaletteRequestOfNumber(d));' \
    'SelectPaletteMode(PaletteRequestOfNumber(d == 2 ? int16_t(3) : d));'
}

# Ctrl with 6 aligns the selection to the left and Ctrl with 4 to the right.
ctrl_digits_swap_sides() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    'static constexpr int digits[] = {8, 2, 6, 4, 7, 1};' \
    'static constexpr int digits[] = {8, 2, 4, 6, 7, 1};'
}

# Ctrl+Shift+J goes up one level instead of to the top.
ctrl_shift_j_one_level_up() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    '        MoveUpMenu_Click(1);' \
    '        MoveUpMenu_Click(0);'
}

# Ctrl+Shift+G is taken as another key: the grid stays as it is.
ctrl_shift_g_other_key() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    "if (k == 'G' && MenuEnabled(\"GridModeMenu\"))" \
    "if (k == 'H' && MenuEnabled(\"GridModeMenu\"))"
}

# Space steps through the picks only outside the selection modes, so never where it should.
space_outside_selection_modes() {
  change_line tessaline/view/src/PaneKeys.cpp \
    '    if (!IsPlainSelection(Shell().CommandMode))' \
    '    if (IsPlainSelection(Shell().CommandMode))'
}

# Ctrl+Shift+M is taken as another key: no measure mode.
ctrl_shift_m_other_key() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    "else if (k == 'M' && MenuEnabled(\"MeasureMenu\"))" \
    "else if (k == 'N' && MenuEnabled(\"MeasureMenu\"))"
}

# Alt+0 is taken as another key: the splitter stays aside.
alt_zero_other_key() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    '    if (IsDigit(k, 0)) {' \
    '    if (IsDigit(k, 9)) {'
}

# Ctrl with the plus key chooses the zoom-out mode, Ctrl with the minus key the zoom-in mode.
ctrl_plus_minus_swapped() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    'const bool zoomIn = k == kAdd, zoomOut = k == kSubtract || k == kMinus;' \
    'const bool zoomOut = k == kAdd, zoomIn = k == kSubtract || k == kMinus;'
}

# Ctrl with the key of code 192 opens no draw-type dialog.
ctrl_192_other_key() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    '    } else if (k == 192 && part != -1) {' \
    '    } else if (k == 193 && part != -1) {'
}

ROWS+=(
  "menus.draw_type_key|Ctrl with key 192 opens no draw-type dialog|in_source tessaline ctrl_192_other_key"
  "menus.pane_zoom_in_key|Ctrl with plus chooses the zoom-out mode|in_source tessaline ctrl_plus_minus_swapped"
  "menus.split_centre_key|Alt+0 leaves the splitter aside|in_source tessaline alt_zero_other_key"
  "menus.measure_key|Ctrl+Shift+M starts no measure mode|in_source tessaline ctrl_shift_m_other_key"
  "menus.space_cycle|Space steps nothing in the selection modes|in_source tessaline space_outside_selection_modes"
  "menus.grid_display_key|Ctrl+Shift+G leaves the grid as it is|in_source tessaline ctrl_shift_g_other_key"
  "menus.levels_top_key|Ctrl+Shift+J goes up one level only|in_source tessaline ctrl_shift_j_one_level_up"
  "menus.align_right_key|Ctrl with 6 aligns the selection to the left|in_source tessaline ctrl_digits_swap_sides"
  "palettes_more.kind_keys|Alt+2 shows the colour palette|in_source tessaline alt_two_shows_colours"
  "menus.fit_three_key|Shift+Home frames the perspective pane|in_source tessaline shift_home_fits_perspective"
  "handles.arrow_steps|the plan's Up moves the part along Z|in_source tessaline plan_arrow_up_along_z"
)
