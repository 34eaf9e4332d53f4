# Rows made in the source (see bk-source.sh for in_source and change_line): the main window's
# size and place at the start.

# The main window's smallest size taken as that of a 640 x 480 screen.
least_size_small() {
  change_line tessaline/app/src/MainWindow_load.cpp \
    'minTrackSize = {800, 576};' 'minTrackSize = {640, 480};'
}

ROWS+=(
  "first_start_more.small_screen|the window's smallest size is that of a 640 x 480 screen|in_source tessaline least_size_small"
)
