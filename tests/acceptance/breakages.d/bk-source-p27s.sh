# Rows for a light's location in the display unit, made in the program's source (in_source,
# change_line).

# The light dialog and palette take a typed location as millimetres whatever the display unit.
light_location_taken_as_millimetres() {
  change_line tessaline/lighting/src/LIT_MAIN.cpp \
    'QW_MAIN::CheckSingleInput(box, previous, minimum, maximum, format, owner) * perUnit);' \
    'QW_MAIN::CheckSingleInput(box, previous, minimum, maximum, format, owner) * 1.0);'
}

ROWS+=(
  "menus.light_location_in_unit|a light's location typed in 光源設定 is kept as millimetres in every unit, so a light typed at 300 cm stands at 300 mm|in_source tessaline light_location_taken_as_millimetres"
)
