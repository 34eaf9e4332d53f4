# Rows for line drawings written in the display unit, made in the program's source (in_source,
# change_line).

# The CAD export writes the display unit's numbers as the chosen unit's.
cad_export_lines_left_in_display_unit() {
  change_line tessaline/output/src/QW_PRINT_cad.cpp \
    '        options.scale *= millimetresPerUnit;' \
    '        options.scale *= 1.0f;'
}

ROWS+=(
  "outputs.dxf_in_metres|the plan exported as DXF while the window shows metres is written in metres where the file says millimetres, a thousand times too small|in_source tessaline cad_export_lines_left_in_display_unit"
)
