# Rows for the texture paste settings' replace mode (入替え), made in the programs' source
# (in_source, change_line).

# The drop on the parts tree hands the replace entry on as a method of its own: a shape without a
# texture gets the repeat counts laid as sizes.
tree_replace_entry_as_method() {
  change_line tessaline/materials/src/Pal_TexForm.cpp \
    'mapping.method = SettingsMethod();' \
    'mapping.method = Materials().Pal_MethodIndex + (Materials().Pal_method >= 4 ? 4 : 0);'
}

ROWS+=(
  "panel_controls.tree_texture_replace_on_bare_shape|the tree's drop hands 入替え on as a method of its own|in_source tessaline tree_replace_entry_as_method"
)
