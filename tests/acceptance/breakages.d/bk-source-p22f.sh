# Rows for the lights palette's list page, made in the programs' source (in_source, change_line).

# A light chosen in the list runs the detail page's choice of a light: its panel filled, and the
# view taken from the light while the box 光源位置から見る is still ticked.
light_list_takes_view() {
  change_line tessaline/lighting/src/LightViewControl.cpp \
    'chosenLightKey_ = item->UserKey + item->UserTag;' \
    'SelectPaletteLight(item->UserKey + item->UserTag, item->UserTag);'
}

ROWS+=(
  "palette_controls.light_list_keeps_view|a light chosen in the list takes the view from the light|in_source tessaline light_list_takes_view"
)
