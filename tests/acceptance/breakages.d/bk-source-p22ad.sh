# Rows for the local renderer run after the rendering file is written, made in the programs'
# source (in_source, change_line).

# The file's path goes to the renderer in bare quotes: a quote in the file name ends it early.
renderer_path_bare_quotes() {
  change_line tessaline/documents/src/RenderingFile.cpp \
    'QW_PROC::QuotedArgument(path) +' "QLatin1Char('\"') + path + QLatin1Char('\"') +"
}

ROWS+=(
  "outputs_table.rendering_file_renderer|the renderer is handed the file's path cut at a quote in its name|in_source tessaline renderer_path_bare_quotes"
)
