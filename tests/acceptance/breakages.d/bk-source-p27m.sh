# Rows for the way back to the floor plan after opening the shipped house and after a part
# import, made in the programs' source (in_source, change_line).

# The product mark an opened file keeps is not read: every file opened counts as one of an older
# version, and the way back to the floor plan asks what the user chose not to be asked.
opened_file_marked_older() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'MainWindow::SetFileProduct(GetSaveProduct());' 'MainWindow::SetFileProduct(-1);'
}

# A dialog shown again keeps its old place in the screen's stacking: after the main window was
# raised, the question comes up under it, where no click reaches it.
modal_shown_in_place() {
  change_line platform/qtforms/src/RunModal.cpp \
    'dialog.raise();' '// dialog.raise();'
}

ROWS+=(
  "floorplan_peer.sample_not_asked_again|the shipped house opens as this version's file: the way back to the floor plan asks nothing the user chose not to see|in_source tessaline opened_file_marked_older"
  "floorplan_peer.question_clicked_after_import|the question of the way back to the floor plan after a part import stands above the main window, where a click answers it|in_source tessaline modal_shown_in_place"
)
