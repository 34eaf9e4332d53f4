# A row made in the source (in_source, change_line): the output range's trim rectangle placed
# again from its world corners keeps the width it had on the screen.

# The right side comes from the left one and the old width, not from where the corner under it
# now stands: after a zoom the rectangle no longer lies over the part of the model it trims.
trim_keeps_width() {
  change_line tessaline/output/src/OutPutRange.cpp \
    'r.right = Round(x);' 'r.right = r.left + (trim_.right - trim_.left);'
}

ROWS+=(
  "range_trim.trim_again|the trim rectangle placed from its corners keeps its old width|in_source tessaline trim_keeps_width"
)
