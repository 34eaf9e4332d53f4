# A row for 視点呼び出し's その他..., made in the programs' source (in_source, change_line).

# その他の視点's click previews a line only when the press chose it anew: the line the list
# opened with previews nothing on its click.
other_view_chosen_line_click_dropped() {
  change_line tessaline/view/viewpoints/src/Viw_OtherForm.cpp \
    '                    if (!Other().gPressChose)' \
    '                    if (Other().gPressChose)'
}

ROWS+=(
  "menus.other_view|その他の視点's click on the line it opened with previews nothing|in_source tessaline other_view_chosen_line_click_dropped"
)
