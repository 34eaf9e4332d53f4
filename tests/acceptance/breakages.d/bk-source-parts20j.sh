# Rows made in the source (see bk-source.sh for in_source and change_line): the start's walk eye
# height in the length unit of the environment.

START_INIT=tessaline/app/src/MainWindow_init.cpp

# The stored eye height (millimetres) handed to the walk as a number of the unit chosen: in
# centimetres the walker's eye stands ten times as high.
eye_height_in_unit() {
  change_line "$START_INIT" 'tall = QW_MAIN::ToDisplayUnit(tall);' 'tall = tall * 1.0f;'
}

ROWS+=(
  "menus.environment_unit_eye_height|the start hands the stored eye height to the walk unconverted|in_source tessaline eye_height_in_unit"
)

# A release of the shape creation that makes no shape closing its undo record as a step: the
# step taken back before can no longer be done again.
empty_creation_step_kept() {
  change_line tessaline/shapes/creation/MDL_MAIN_create.cpp 'const bool made = create();' \
    'const bool made = create() || true;'
}

ROWS+=(
  "menus.redo_after_line_drag|a drag that makes no shape leaves an empty step that clears the redo|in_source tessaline empty_creation_step_kept"
)
