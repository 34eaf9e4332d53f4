# Rows for walk paths and colour files as the model and the palette keep them, made in the
# programs' source (in_source, change_line).

# A path the timeline keeps with はい while its path list chooses another is no change of the
# model: the quit ends without saving it.
timeline_kept_path_unmarked() {
  change_line tessaline/animation/src/ScheduleForm.cpp \
    '            // about it.' '            if (false) // about it.'
}

ROWS+=(
  "walk_path_keeping.timeline_kept_path_saved|a path kept with はい in the timeline is no change a quit saves|in_source tessaline timeline_kept_path_unmarked"
)
