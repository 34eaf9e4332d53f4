# A row made in the source (in_source, change_line): the perspective's line of sight taken as
# meeting the base plane in front of the eye when it meets it at the eye itself.

# Only a coordinate against the ray's sign refuses the start: the eye on the base plane is taken
# for a start, its drag outlines nothing and the box mode ends.
eye_on_base_started() {
  change_line tessaline/shapes/creation/MDL_MAIN_perspective.cpp \
    'if (sign(way[i]) != sign(d[i]))' 'if (sign(way[i]) * sign(d[i]) < 0)'
}

ROWS+=(
  "menus.shape_eye_on_base|a drag on the perspective with the eye on the base plane is taken as a start and ends the box mode|in_source tessaline eye_on_base_started"
)
