# Rows for an undo record of a view's kind that holds a model change, made in the programs' source
# (in_source, change_line).

# The undo of a record of a view's kind goes by its type alone: a view deleted in the numeric
# viewpoint dialog and brought back by 元に戻す after a save leaves the document unmarked, and
# the quit lets it go without asking.
undo_by_type_alone() {
  change_line tessaline/shell/src/UndoInfo.cpp \
    'changedIds_.count(last - n + 1) != 0' 'changedIds_.count(last + n) != 0'
}

ROWS+=(
  "quit_edits.view_deletion_undone|the undo of a view record that held a deletion marks nothing, the quit asks no save question|in_source tessaline undo_by_type_alone"
)
