# Rows for walk paths and colour files as the model and the palette keep them, made in the
# programs' source (in_source, change_line).

# A path the timeline keeps with はい while its path list chooses another is no change of the
# model: the quit ends without saving it.
timeline_kept_path_unmarked() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    '            // about it.' '            if (false) // about it.'
}

# The walk methods' eye heights, kept in millimetres, are read as display-unit lengths: in
# centimetres 軌跡の再生 offers ten times the height.
play_height_read_in_display_unit() {
  change_line tessaline/view/viewpoints/src/Viw_LinePathPlayForm.cpp \
    'return Shell().WalkParameters[size_t(method)].EyeHeight;' \
    'return QW_MAIN::FromDisplayUnit(Shell().WalkParameters[size_t(method)].EyeHeight);'
}

# A colour file's name ending in ".QWC" is put in lower case: an edit writes a second file.
colour_extension_lowered() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    'if (name.right(4).toLower() == QLatin1String(".qwc"))' \
    'if (name.right(4) == QLatin1String(".qwc"))'
}

ROWS+=(
  "walk_path_keeping.timeline_kept_path_saved|a path kept with はい in the timeline is no change a quit saves|in_source tessaline timeline_kept_path_unmarked"
  "walk_path_keeping.play_height_centimetres|in centimetres 軌跡の再生 offers the walk methods' eye heights ten times over|in_source tessaline play_height_read_in_display_unit"
  "colour_file_names.capital_extension|a colour file ending in .QWC is written again as .qwc beside it|in_source tessaline colour_extension_lowered"
)
