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
