# Rows made in the source (see bk-source.sh for in_source and change_line): the walk's speed
# and the navigation's palettes doing the wrong thing to the view or the model.

# 速度: each level walks steps of 190 mm a level, not 200 (the menu still shows the level).
speed_step_short() {
  change_line tessaline/animation/src/WalkThrough.cpp \
    'WalkingSpeed = static_cast<float>((index - 11) * 200);' \
    'WalkingSpeed = static_cast<float>((index - 11) * 190);'
}

for n in 1 2 3 4 5 6 7 8 9 10; do
  ROWS+=("menus.speed_$n|each speed level walks steps of 190 mm a level, not 200|in_source tessaline speed_step_short")
done

# 日当たりチェック: the sun placed at the time mirrored about noon (9時 shows the 15時 sun).
sun_time_mirrored() {
  change_line tessaline/lighting/src/SunnyPaletteControl.cpp \
    'season_, float(t), dir, ele))' 'season_, float(86400 - t), dir, ele))'
}

ROWS+=(
  "navi_each.daylight|the sun placed at the time mirrored about noon|in_source tessaline sun_time_mirrored"
)

# 床に置く: a part dropped on a surface in the perspective put with its top, not its bottom, on
# the surface hit (sunk into the floor by its height).
drop_top_on_floor() {
  change_line tessaline/dragdrop/src/DropPosition.cpp \
    'Axis(n, a) = Axis(h, a) + (Axis(p, a) - Axis(b0, a));' \
    'Axis(n, a) = Axis(h, a) + (Axis(p, a) - Axis(b1, a));'
}

ROWS+=(
  "navi_each.floor_parts|a part dropped on a surface in the perspective put with its top on it|in_source tessaline drop_top_on_floor"
)

# このパーツ階層へ移る: the level entered is the top's, not the selected part's.
level_down_to_top() {
  change_line tessaline/parts/src/MainWindow_levels.cpp \
    '    Mai_DispSelectLevel(part, 1);' '    Mai_DispSelectLevel(0, 1);'
}

# 上のパーツ階層へ移る: the level climbed to is the one being left.
level_up_stays() {
  change_line tessaline/parts/src/MainWindow_levels.cpp \
    'int32_t up = Kxi_GetParentPartsIndex(left);' 'int32_t up = left;'
}

ROWS+=(
  "menus.levels|このパーツ階層へ移る enters the top's level, not the selected part's|in_source tessaline level_down_to_top"
  "menus.levels|上のパーツ階層へ移る climbs to the level being left|in_source tessaline level_up_stays"
)

# 最上層のパーツ階層へ移る: climbs one level, as 上のパーツ階層へ移る does.
level_top_one_up() {
  change_line tessaline/parts/src/MainWindow_levels.cpp 'if (Index == 1) {' 'if (Index == 2) {'
}

ROWS+=(
  "menus.levels|最上層のパーツ階層へ移る climbs one level only|in_source tessaline level_top_one_up"
)
