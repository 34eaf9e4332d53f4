# Rows for the two-point viewpoint's floor under the eye, made in the programs' source
# (in_source, change_line).

# The floor search checks each hit before stepping to the next: the nearest is looked at twice
# and the farthest never.
two_points_floor_farthest_missed() {
  change_line tessaline/view/viewpoints/src/Viw_TwoPnt.cpp \
    'for (int32_t i = 0; i < hits; ++i) {' \
    'for (int32_t i = 0; i < hits; ++i) { if (IsPlanInteriorPart(part)) return result;'
  change_line tessaline/view/viewpoints/src/Viw_TwoPnt.cpp \
    '        if (IsPlanInteriorPart(part))' '        if (false)'
}

ROWS+=(
  "floorplan_house.floor_mode_eye|2点指示視点設定 in the floor switching mode never looks at the farthest hit under the eye|in_source tessaline two_points_floor_farthest_missed"
)
