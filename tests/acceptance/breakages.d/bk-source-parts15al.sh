# Rows made in the source (see bk-source.sh for in_source and change_line): what a new model
# starts with (the ceiling fixtures, the perspective correction).

# A new model keeps the ceiling fixtures' drawing of the model before while the item is ticked
# again.
new_model_fixture_shapes_kept() {
  change_line tessaline/app/src/MainWindow_init.cpp \
    '    SetCeilingFixtureDrawMode(1);' '    SetCeilingFixtureDrawMode(Parts().CeilingFixtureDrawMode);'
}

ROWS+=(
  "menus.ceiling_fixtures_new_model|a new model keeps the ceiling fixtures drawn without their shapes while the item is ticked|in_source tessaline new_model_fixture_shapes_kept"
)

# A new model keeps the perspective correction of the model before.
new_model_correction_kept() {
  change_line tessaline/app/src/MainWindow_init.cpp \
    '    PersModeChange(0, 0);' '    PersModeChange(View().PersCorrectMode, 0);'
}

ROWS+=(
  "menus.perspective_correction_new_model|a new model keeps the perspective correction of the model before|in_source tessaline new_model_correction_kept"
)
