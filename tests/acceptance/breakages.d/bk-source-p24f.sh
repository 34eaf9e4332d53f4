# Rows for the navigation panel's auto play, made in the programs' source (in_source,
# change_line).

# The navigation panel's 自動再生 opens on the walk palette's path id taken as a row of its list,
# not on the entry chosen last.
navi_auto_play_on_path_id() {
  change_line tessaline/materials/src/NaviWalkPath.cpp \
    '    return Animation().g_PlayWalkIndex;' \
    '    return Animation().PlayPathIndex;'
}

ROWS+=(
  "menus.auto_play_from_panel|the navigation panel's 自動再生 opens on the walk palette's path id as a row, not on the last choice|in_source tessaline navi_auto_play_on_path_id"
)
