# Rows for the way back to the floor plan after opening the shipped house, made in the programs'
# source (in_source, change_line).

# The product mark an opened file keeps is not read: every file opened counts as one of an older
# version, and the way back to the floor plan asks what the user chose not to be asked.
opened_file_marked_older() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'MainWindow::SetFileProduct(GetSaveProduct());' 'MainWindow::SetFileProduct(-1);'
}

ROWS+=(
  "floorplan_peer.sample_not_asked_again|the shipped house opens as this version's file: the way back to the floor plan asks nothing the user chose not to see|in_source tessaline opened_file_marked_older"
)
