# Rows for the navigation modes' fit of the perspective in every display unit (in_source, change_line).

# The field-of-view fit of a navigation mode raises the eye to 2000 of the display unit, not 2 m.
navi_fit_floor_in_unit() {
  change_line tessaline/materials/src/NaviModes.cpp \
    'const double least = MillimetresInUnit(2000, unit);' 'const double least = 2000;'
}

ROWS+=(
  "menus.exterior_wall_view_in_metres|the navigation fit's 2 m floor taken as 2000 of the display unit|in_source tessaline navi_fit_floor_in_unit"
)
