# Rows for the question that waits for an answer when the main window is brought to the front,
# made in the programs' source (in_source, change_line).

# Only a question owned by the main window is kept above it: a library's dialog made without an
# owner goes under the window raised, where no click reaches it.
owned_question_only_on_top() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'if (modal && modal->isVisible()) {' 'if (modal && modal->isVisible() && modal->parentWidget()) {'
}

ROWS+=(
  "floorplan_peer.stray_part_saved_in_centimetres|the first drop's popularity question stands above the main window with the floor-plan editor running, where a click on いいえ answers it|in_source tessaline owned_question_only_on_top"
)
