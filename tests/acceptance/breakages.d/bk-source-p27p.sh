# Rows for the far-object clean-up of the save with the floor-plan editor, made in the programs'
# source (in_source, change_line).

# The 100 m gap taken as it stands in millimetres, whatever unit the model is shown in: in
# centimetres a part 300 m out is not far.
far_gap_in_millimetres() {
  change_line tessaline/documents/src/FarObjects.cpp \
    'std::lround(ToDisplayUnit(gap))' 'std::lround(gap)'
}

ROWS+=(
  "floorplan_peer.stray_part_saved_in_centimetres|the save takes a part 300 m out of a model shown in centimetres away|in_source tessaline far_gap_in_millimetres"
)
