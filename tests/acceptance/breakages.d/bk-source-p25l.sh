# Rows for the lights palette's detail panel, made in the programs' source (in_source,
# change_line).

# The caption beside a check box clicks on every release: the release after a double click
# toggles the box back.
caption_clicks_on_every_release() {
  change_line tessaline/lighting/src/LightViewControl.cpp \
    'const bool pressedHere = labelPressed_ == label;' \
    'const bool pressedHere = true;'
}

ROWS+=(
  "palette_controls.light_view_caption_double_click|a double click on the caption beside 光源位置から見る toggles the box twice, so the perspective does not turn to the sun's view|in_source tessaline caption_clicks_on_every_release"
)
