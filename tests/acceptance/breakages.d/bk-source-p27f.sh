# Rows for a part's light offset and the sunlight check's height in the display unit, made in
# the programs' source (in_source, change_line).

# A part's light information hands out its offset in millimetres whatever the display unit.
part_light_offset_read_in_millimetres() {
  change_line platform/kx3d/src/suite.cpp 'v = Out(v);' '(void)v;'
}

# The sunlight check's height dialog handed the picked height in the display unit.
sunlight_height_asked_in_display_unit() {
  change_line tessaline/lighting/src/SunnyPaletteControl.cpp \
    'd->SetCheckHeight(QW_MAIN::FromDisplayUnit(picked));' 'd->SetCheckHeight(picked);'
}

ROWS+=(
  "menus.part_light_offset_in_unit|a part's light information gives its offset in millimetres in every unit, so in centimetres the light stands ten times as far from its part|in_source target:kx3d part_light_offset_read_in_millimetres"
  "menus.sunlight_check_height|地点指定 is handed the picked height in the display unit, so in metres a chair's seat is asked at 0 mm|in_source tessaline sunlight_height_asked_in_display_unit"
)
