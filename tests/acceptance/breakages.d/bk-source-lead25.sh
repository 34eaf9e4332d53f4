# Rows for the palette texture let go on a shape's row of the parts tree after crossing the plan,
# made in the programs' source (in_source, change_line).

# The shape rows listed again under the model drop the tree's drop highlight.
shape_rows_drop_highlight() {
  change_line tessaline/parts/src/LEV_PRT_marks.cpp \
    'if (!highlightKey.isEmpty())' \
    'if (false && !highlightKey.isEmpty())'
}

ROWS+=(
  "panel_controls.tree_texture_drop_on_shape_across_plan|the shape rows listed again under the model drop the tree's drop highlight|in_source tessaline shape_rows_drop_highlight"
)

# Laying a dropped texture's coordinates on a part brings back the part's last backup.
laying_coordinates_restores_backup() {
  change_line platform/kx3d/src/materials.cpp \
    'return Kxi_CalcPartsTexture(part);' \
    'return part < 0 ? KX_ERR : Kxi_RestoreParts(1);'
}

ROWS+=(
  "panel_controls.tree_texture_drop_after_texture_dialog|laying a dropped texture's coordinates on a part brings back the part's last backup|in_source target:kx3d laying_coordinates_restores_backup"
)
