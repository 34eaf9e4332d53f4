# Rows for the zoom click of the perspective pane in a parallel projection, made in the programs'
# source (in_source, change_line).

# A middle press reads the camera and the point under the pointer but not the width seen, so the
# zoom click that follows scales the view angle in the width's place.
middle_press_without_width() {
  change_line tessaline/view/src/PaneTools.cpp \
    'ReadPerspectivePress(kPerspective, x, y);' \
    'VIW_MAIN::ReadDragStartView(); PickPanePoint(pane, x, y, View().PickedPoint);'
}

ROWS+=(
  "menus.parallel_zoom_click|a middle zoom click in a parallel projection scales the view angle in place of the width seen|in_source tessaline middle_press_without_width"
)
