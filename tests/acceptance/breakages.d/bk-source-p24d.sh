# Rows for the texture carried from the palette onto the parts tree, made in the programs' source
# (in_source, change_line).

# A mapping the engine refuses ends the drop before the paste: the part gets no texture.
tree_texture_refused_mapping_ends() {
  change_line tessaline/materials/src/Pal_TexForm.cpp \
    'case Level::Part: status = Kxi_SetPartsTexture(sel.SelectedPart, H); break;' \
    'case Level::Part: status = int16_t(status) < 0 ? status : Kxi_SetPartsTexture(sel.SelectedPart, H); break;'
}

ROWS+=(
  "panel_controls.tree_texture_drop|a texture whose mapping the engine refuses is not pasted on the tree's part|in_source tessaline tree_texture_refused_mapping_ends"
)
