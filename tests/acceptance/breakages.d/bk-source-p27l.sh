# Rows for the walk's steps in the display unit, made in the programs' source (in_source,
# change_line).

# A walk key's step, kept in millimetres, is handed to the engine as a display-unit length: in
# metres one tick walks the eye hundreds of metres.
walk_step_in_display_unit() {
  change_line tessaline/animation/src/WalkTick.cpp \
    'QW_MAIN::ToDisplayUnit(dx),' 'dx,'
  change_line tessaline/animation/src/WalkTick.cpp \
    'QW_MAIN::ToDisplayUnit(dy));' 'dy);'
}

ROWS+=(
  "panel_controls.walk_distance_metres|in metres the walk key walks the eye a thousand times as far|in_source tessaline walk_step_in_display_unit"
)
