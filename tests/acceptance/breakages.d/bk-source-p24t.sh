# Rows for the rendering file output, made in the programs' source (in_source, change_line).

# The save dialog that comes back after a refused name proposes the untitled name again.
rendering_file_refused_name_forgotten() {
  change_line tessaline/documents/src/RenderingFile.cpp \
    'int32_t runRenderer = 0;' \
    'int32_t runRenderer = 0; path.clear();'
}

ROWS+=(
  "outputs_table.rendering_file_refused_name|the save dialog that comes back after いいえ proposes the untitled name, not the one refused|in_source tessaline rendering_file_refused_name_forgotten"
)
