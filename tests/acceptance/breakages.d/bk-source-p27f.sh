# Rows for a part's light offset and the sunlight check's height in the display unit, made in
# the programs' source (in_source, change_line).

# A part's light information hands out its offset in millimetres whatever the display unit.
part_light_offset_read_in_millimetres() {
  change_line platform/kx3d/src/suite.cpp 'v = Out(v);' '(void)v;'
}

ROWS+=(
  "menus.part_light_offset_in_unit|a part's light information gives its offset in millimetres in every unit, so in centimetres the light stands ten times as far from its part|in_source target:kx3d part_light_offset_read_in_millimetres"
)
