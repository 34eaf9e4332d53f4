# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the failed SketchUp import, the palettes' panels and tabs, the exterior walk's
# turn and the house's drop ranges.

IMPORTS=tessaline/documents/src/Imports.cpp

# A SketchUp import that fails marks the model changed: the quit then asks to save it.
skp_failure_marks_modified() {
  change_after "$IMPORTS" 'int32_t OpenSkpFile(const QString& path, int32_t parent) {' \
    'Kxi_DeleteParts(part);' 'Kxi_DeleteParts(part); MarkModified();'
}

ROWS+=(
  "shipped.missing_programs|a failed SketchUp import marks the model changed|in_source tessaline skp_failure_marks_modified"
)
