# Rows for the eyedropper's button, made in the programs' source (in_source, change_line).

# The eyedropper's pressed button counts as hovered, so the panel behind it takes its picture off
# while the eyedropper is still on.
eyedropper_mark_taken_by_panel() {
  change_line tessaline/materials/src/PaletteEyedropper.cpp \
    'Materials().PaletteButtonHover[size_t(index)] = hover;' \
    'Materials().PaletteButtonHover[size_t(index)] = hover || name != nullptr;'
}

ROWS+=(
  "palette_controls.eyedropper_mark|the pressed eyedropper button loses its picture once the pointer is over the panel|in_source tessaline eyedropper_mark_taken_by_panel"
)
