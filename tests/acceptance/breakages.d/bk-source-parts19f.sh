# Rows made in the source (see bk-source.sh for in_source and change_line): what the palette's
# rename of a colour in use leaves for the quit to ask about.

RENAME=tessaline/materials/src/PartsReNameForm.cpp

# The colour in use is renamed in the engine, but the model is not marked changed.
colour_rename_not_marked() {
  change_line "$RENAME" '        MarkModified();' '        MarkUnmodified();'
}

ROWS+=(
  "palette_controls.colour_in_use_rename_kept|the rename of a colour in use leaves the model marked unchanged|in_source tessaline colour_rename_not_marked"
)
