# A row for the colour editor's Cancel after a rename in its list of colours, made in the
# programs' source (in_source, change_line).

# キャンセル leaves the colour table holding the name typed into the list, which the engine took
# back with the dropped record: the tab 使用中 lists the colour by the cancelled name.
colour_rename_cancel_kept_in_table() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    '    for (const int16_t renamed : renamedColours_)' \
    '    for (const int16_t renamed : std::vector<int16_t>{})'
}

ROWS+=(
  "palette_controls.colour_list_rename_cancelled|キャンセル after a rename in the list leaves the table naming the colour as typed|in_source tessaline colour_rename_cancel_kept_in_table"
)
