# Rows for the automatic light setting of a rendering whose scene never reaches the client, made
# in the programs' source (in_source, change_line).

# A scene that no client takes leaves the lights recoloured for it in the model.
automatic_lights_kept_without_scene() {
  change_line tessaline/documents/src/OutsidePrograms.cpp \
    'Render_FinishExOptions(false);' '{}'
}

ROWS+=(
  "companions_more.automatic_lights_without_scene|a scene no client takes leaves the lights recoloured for it|in_source tessaline automatic_lights_kept_without_scene"
)
