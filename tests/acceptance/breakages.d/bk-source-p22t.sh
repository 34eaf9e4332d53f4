# Rows for the lights palette's add and its undo, made in the programs' source (in_source,
# change_line).

# The add is recorded as a change of a light's settings: its undo takes the light out of the
# model but does not list the palette's lights afresh, so the added light stays listed.
add_recorded_as_update() {
  change_line tessaline/lighting/src/LightViewControl.cpp \
    'BeginPaletteRecord(36, QStringLiteral("光源パレット(追加)"));' \
    'BeginPaletteRecord(37, QStringLiteral("光源パレット(追加)"));'
}

ROWS+=(
  "palette_controls.light_add_from_field|the add of a light is recorded as an update of a light, so 元に戻す leaves the added light listed|in_source tessaline add_recorded_as_update"
)
