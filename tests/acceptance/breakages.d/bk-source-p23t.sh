# Rows for the palette history, made in the programs' source (in_source, change_line).

# A placed file's name that the history list's code page cannot hold is written all the same.
history_foreign_name_written() {
  change_line tessaline/materials/src/PaletteFolders.cpp \
    '!acp::TryEncode(path.toStdString(), encoded))' 'false)'
}

ROWS+=(
  "palette_controls.parts_history_foreign_name|a part's name the history list cannot hold is written as another file's name|in_source tessaline history_foreign_name_written"
)
